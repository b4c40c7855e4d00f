#pragma once

#include <QString>
#include <QStringList>

#include <map>

#include "update/FolderWithoutLinks.h"

// The folders a package may install into, named in its index by macros: "[TempDir]", "[InstallDir]"
// (the main program's folder), "[LibraryDir]", "[DataDir]" (the installation's data folder, with its
// help, report templates and default library), "[UpdaterDir]" (the updater programs' own folder, with
// the installer's custom actions: a private folder of an installation, the program's folder in a build
// tree), "[WindowsDir]" and "[WindowsSystemDir]". This system has no Windows folders: those two macros
// stand for no folder, so a target naming them is refused.
class CTargetFolders
{
public:
    // The macro values, each with one trailing separator removed; no data or updater programs' folder
    // when it is empty.
    CTargetFolders(const QString &tempFolder,
        const QString &installFolder,
        const QString &libraryFolder,
        const QString &dataFolder = {},
        const QString &updaterFolder = {});

    // text with every macro (case-sensitive) replaced by its value, "\" turned into "/", and one
    // trailing separator removed.
    QString ExpandMacros(const QString &text) const;

    // The folder a Target names, made absolute and free of "." and ".." parts, with the symbolic links of
    // its existing part resolved; empty when it does not lie in (or is not) one of the folders above.
    QString ResolveTarget(const QString &target) const;

    // A Target that names the library or the temporary folder, or resolves into one that neither lies in
    // nor holds an installation folder: those are the folders of the user who asked for the update, and
    // what is done there is done with that user's own file identity. Only the installation's own
    // folders are written with the updater's rights.
    bool IsUsersFolder(const QString &target) const;

    const std::map<QString, QString> &Macros() const { return m_macros; }

private:
    std::map<QString, QString> m_macros;
    QStringList m_roots; // resolved as targets are, so that both compare alike
    QStringList m_userRoots; // the library and the temporary folder among them
};

// A file name from a package may name a file only in its own folder: not empty, not "." or "..", no
// "/" or "\", no control characters.
bool IsPlainFileName(const QString &name);

// path is folder or lies inside it (both already resolved).
bool IsInsideFolder(const QString &path, const QString &folder);

// The installation's data folder: share/quillestra beside the program's bin folder, else the program
// folder itself (a build tree), as the main program finds it.
QString FindDataFolder(const QString &programFolder);
