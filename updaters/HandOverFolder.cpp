#include "updaters/HandOverFolder.h"

#include <QDir>

#include "platform/ipc/UserFileIdentity.h"
#include "update/FolderWithoutLinks.h"
#include "update/UpdateFolders.h"

#include <sys/stat.h>
#include <unistd.h>

SHandOverFolder ChooseUpdatesFolder(
    const QString &named, const std::optional<QString> &libraryFolder, const QString &programFolder, uid_t user)
{
    const CUserFileIdentity identity(user);
    if (named.isEmpty())
        return {ResolvePath(GetUpdatesFolder(libraryFolder.value_or(QString()), programFolder)), false};
    if (!QDir::isAbsolutePath(named))
        return {{}, true};
    // With no link in any part, the cleaned path is the resolved one.
    const QString path = QDir::cleanPath(named);
    const int folder = OpenFolderWithoutLinks(path);
    if (folder < 0)
        return {{}, true};
    struct stat info
    {
    };
    const bool usersOwn = ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user;
    ::close(folder);
    return {usersOwn ? path : QString(), true};
}
