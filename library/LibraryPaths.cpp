/*
 * Turns library file names into paths and sorts the entries of a library folder into kinds. The
 * library folder is held in g_libraryFolder, which is empty until ReloadLibraryFolder runs; a
 * changed setting has no effect before the next reload. Lookups by checklist or risk system name
 * add the extension and end in GetLibraryFilePath, which checks the name, resolves the folder and
 * searches for a matching entry. The picture lookup and the folder count build on the same route.
 */
#include "library/LibraryPaths.h"

#include <QDir>
#include <QFileInfo>

#include "core/services/ProgramFolder.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileLookup.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString CHECKLIST_EXTENSION = u".qvd"_s;
const QString RISK_SYSTEM_EXTENSION = u".rmd"_s;

QString g_libraryFolder;

QString WithoutTrailingSeparator(QString folder)
{
    // A lone "/" is kept: cutting it would leave an empty text, which ResolveFolder takes to mean
    // the library folder.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

QString ResolveFolder(const QString &folder)
{
    return WithoutTrailingSeparator(folder.isEmpty() ? GetLibraryFolder() : folder);
}

QString FileTitle(const QString &path, const QString &extension, bool withExtension)
{
    // Without a separator both searches give -1, so mid(0) keeps the whole text.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString title = path.mid(slash + 1);
    const bool hasExtension = title.endsWith(extension, Qt::CaseInsensitive);
    if (withExtension && !hasExtension)
        title += extension;
    else if (!withExtension && hasExtension)
        title.chop(extension.size());
    return title;
}

QString LibraryFilePath(const QString &name, const QString &extension, const QString &folder)
{
    QString file = name;
    // An empty name becomes just the extension here, and GetLibraryFilePath then refuses it for
    // its leading dot.
    if (!file.endsWith(extension, Qt::CaseInsensitive))
        file += extension;
    return GetLibraryFilePath(file, folder);
}

} // namespace

QString GetLibraryFolder()
{
    return g_libraryFolder;
}

QString ReloadLibraryFolder()
{
    QString folder = GetSettingsStore().GetText(LibrarySettings::LOCAL_PATH);
    // Stored by older versions with Windows separators.
    folder.replace(u'\\', u'/');
    g_libraryFolder = WithoutTrailingSeparator(folder);
    return g_libraryFolder;
}

QString GetLibraryBackupFolder()
{
    return GetLibraryFolder() + u"/Backup"_s;
}

QString GetProgramLibraryFolder()
{
    return GetProgramFile(u"Library"_s);
}

QString GetProgramLibraryTitle()
{
    return u"%1 Default Library Data"_s.arg(u"quillestra 9"_s);
}

QString GetCSALibraryFolder()
{
    return GetProgramFile(u"CSALibrary"_s);
}

bool IsSafeLibraryFileName(const QString &name)
{
    // Refusing a leading dot also rules out "." and "..", so a joined path cannot climb out of its
    // folder. A null character would cut the path short in system calls.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

QString GetLibraryFilePath(const QString &file, const QString &folder)
{
    if (!IsSafeLibraryFileName(file))
        return {};
    const QString dir = ResolveFolder(folder);
    if (dir.isEmpty())
        return {};
    // A name without a matching entry still gives a path, spelled as asked, so that a new file can
    // be created there. A path that is not empty therefore does not prove that the file exists.
    const QString found = FindFileIgnoringCase(dir, file);
    return found.isEmpty() ? dir + u'/' + file : found;
}

QString GetActiveChecklistPath(const QString &activeName)
{
    return GetLibraryFilePath(activeName);
}

QString GetChecklistFileTitle(const QString &path, bool withExtension)
{
    return FileTitle(path, CHECKLIST_EXTENSION, withExtension);
}

QString GetChecklistPath(const QString &name, const QString &folder)
{
    return LibraryFilePath(name, CHECKLIST_EXTENSION, folder);
}

bool ChecklistFileExists(const QString &name, const QString &folder)
{
    const QString path = GetChecklistPath(name, folder);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetRiskSystemFileTitle(const QString &path, bool withExtension)
{
    return FileTitle(path, RISK_SYSTEM_EXTENSION, withExtension);
}

QString GetRiskSystemPath(const QString &name, const QString &folder)
{
    return LibraryFilePath(name, RISK_SYSTEM_EXTENSION, folder);
}

QString FindRiskSystemPicture(const QString &name, const QString &folder)
{
    const QString title = GetRiskSystemFileTitle(name, false);
    // The order decides when several pictures exist: for "Matrix.rmd" with "Matrix.gif" and
    // "Matrix.png" the result is "Matrix.gif".
    for (const char *extension : {"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff"}) {
        const QString path = GetLibraryFilePath(title + u'.' + QLatin1StringView(extension), folder);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return QFileInfo(path).fileName();
    }
    return {};
}

QString GetRiskSystemPicturePath(const QString &name, const QString &folder)
{
    const QString picture = FindRiskSystemPicture(name, folder);
    return picture.isEmpty() ? QString() : GetLibraryFilePath(picture, folder);
}

SLibraryFolderCounts ScanLibraryFolder(const QString &folder)
{
    SLibraryFolderCounts counts;
    const QString dir = ResolveFolder(folder);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The pictures are collected in a pass of their own because an entry such as "A.bmp" can be
    // listed before "A.rmd", the system that makes it a library file.
    QStringList pictures;
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() && entry.suffix().compare(u"rmd"_s, Qt::CaseInsensitive) == 0) {
            if (const QString picture = FindRiskSystemPicture(entry.fileName(), dir); !picture.isEmpty())
                pictures << picture;
        }
    }
    // Only the picture chosen for a system counts as its picture. A folder with "A.rmd", "A.bmp"
    // and "A.png" gives one risk system, one picture and one other entry.
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            ++counts.folders;
        else if (entry.suffix().compare(u"qvd"_s, Qt::CaseInsensitive) == 0)
            ++counts.checklists;
        else if (entry.suffix().compare(u"rmd"_s, Qt::CaseInsensitive) == 0)
            ++counts.riskSystems;
        else if (pictures.contains(entry.fileName()))
            ++counts.riskSystemPictures;
        else
            ++counts.others;
    }
    return counts;
}
