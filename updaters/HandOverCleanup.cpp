#include "updaters/HandOverCleanup.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ipc/UserFileIdentity.h"
#include "update/FolderWithoutLinks.h"
#include "update/HandOverTempFiles.h"
#include "update/OwnFiles.h"
#include "update/ProductIdentity.h"
#include "update/UpdaterIni.h"
#include "updaters/FileInstall.h"
#include "updaters/Privilege.h"

#include <unistd.h>

namespace {

OwnNameTest NamesOf(HandOverTempKind kind)
{
    return [kind](const QString &name) { return IsHandOverTempName(name, kind); };
}

} // namespace

uid_t UpdateRequester()
{
    return RequestingUser(::geteuid(), qgetenv("PKEXEC_UID"));
}

void RemoveHandedOverFiles(const SUpdaterIni &ini, const QStringList &handOverFolders, uid_t user)
{
    const CUserFileIdentity identity(user);
    for (const QString &folder : handOverFolders) {
        RemoveOwnFile(ini.archive, folder, NamesOf(HandOverTempKind::Archive), user);
        RemoveOwnFile(ini.newUpdater, folder, NamesOf(HandOverTempKind::NewUpdater), user);
    }
}

void RemoveUpdaterIni(const QString &updatesFolder, uid_t user)
{
    const CUserFileIdentity identity(user);
    RemoveOwnFile(
        QDir(updatesFolder).filePath(UPDATER_INI_FILE_NAME),
        updatesFolder,
        [](const QString &name) { return name == UPDATER_INI_FILE_NAME; },
        user);
}

bool RemoveDownloadedPackage(
    const SUpdaterIni &ini, const QString &updatesFolder, const QString &tempFolder, uid_t user)
{
    const CUserFileIdentity identity(user);
    return RemoveOwnFile(ini.dat, updatesFolder, &IsDownloadedPackageName, user)
        || RemoveOwnFile(ini.dat, updatesFolder, &IsUpdateTempName, user)
        || RemoveOwnFile(ini.dat, tempFolder, &IsUpdateTempName, user);
}

void RemoveLeftovers(const SUpdaterIni &ini,
    const QStringList &handOverFolders,
    uid_t user,
    const QStringList &installFolders,
    const QStringList &userFolders)
{
    const QStringList current{QFileInfo(ini.archive).fileName(), QFileInfo(ini.newUpdater).fileName()};
    {
        const CUserFileIdentity identity(user);
        for (const QString &folder : handOverFolders)
            RemoveOwnFiles(folder, &IsAnyHandOverTempName, user, current);
        for (const QString &folder : userFolders)
            RemoveOwnFiles(ResolvePath(folder), &IsPartialInstallName, user);
    }
    for (const QString &folder : installFolders)
        RemoveOwnFiles(ResolvePath(folder), &IsPartialInstallName, ::geteuid());
}
