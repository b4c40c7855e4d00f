#pragma once

#include <QString>

// Folders of the library and the paths of its files.
//
// Library files are named by stored texts (settings, catalogue listings, other checklists), so a name
// becomes a path only when it is a plain file name: not empty, no "/" or "\", no leading ".". Any
// other name gives an empty path, which reads as a missing file and cannot be written. A file is
// looked up ignoring case, as the library's files were named on a file system that ignores case.
// A folder argument that is empty means the library folder; a trailing separator is ignored.

namespace LibrarySettings {
constexpr int LOCAL_PATH = 100;
constexpr int NETWORK_PATH = 101;
constexpr int NETWORK_TIME_STAMP = 102;
constexpr int ACTIVE_DICTIONARY = 103;
} // namespace LibrarySettings

// The library folder as last read from setting 100 (no trailing separator).
QString GetLibraryFolder();
// Re-reads setting 100; returns the folder.
QString ReloadLibraryFolder();

// "<library>/Backup", where library backups go by default.
QString GetLibraryBackupFolder();
// The library shipped with the program, and how users see its name.
QString GetProgramLibraryFolder();
QString GetProgramLibraryTitle();
// The built-in risk scoring systems of the control-system assessment.
QString GetCSALibraryFolder();

bool IsSafeLibraryFileName(const QString &name);

// folder + file, the real entry when one matches ignoring case; empty for an unsafe name.
QString GetLibraryFilePath(const QString &file, const QString &folder = QString());
// The path of the active checklist named by setting 103's value.
QString GetActiveChecklistPath(const QString &activeName);

// The file name after the last "/" or "\"; withExtension adds ".qvd" unless present, otherwise a
// trailing ".qvd" is removed (case ignored).
QString GetChecklistFileTitle(const QString &path, bool withExtension);
QString GetChecklistPath(const QString &name, const QString &folder = QString());
bool ChecklistFileExists(const QString &name, const QString &folder = QString());
QString GetRiskSystemFileTitle(const QString &path, bool withExtension);
QString GetRiskSystemPath(const QString &name, const QString &folder = QString());

// The picture shown with a risk scoring system: <name>.bmp, .gif, .jpg, .jpeg, .png, .tif or .tiff
// in the folder, the first that exists; empty when none.
QString FindRiskSystemPicture(const QString &name, const QString &folder = QString());
QString GetRiskSystemPicturePath(const QString &name, const QString &folder = QString());

struct SLibraryFolderCounts
{
    int checklists = 0;
    int riskSystems = 0;
    // The picture each risk scoring system of the folder is shown with (FindRiskSystemPicture): copied
    // with its system, it is one of the library's own files.
    int riskSystemPictures = 0;
    int folders = 0;
    int others = 0;
};
// Counts the entries of the folder (not recursive).
SLibraryFolderCounts ScanLibraryFolder(const QString &folder);
