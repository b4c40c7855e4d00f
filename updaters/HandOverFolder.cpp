#include "updaters/HandOverFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ipc/UserFileIdentity.h"
#include "update/FolderWithoutLinks.h"
#include "update/UpdateFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> UsersOwnFolder(const QString &path, uid_t user)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const CUserFileIdentity identity(user);
    // With no link in any part, the cleaned path is the resolved one.
    const QString cleaned = QDir::cleanPath(path);
    const int folder = OpenFolderWithoutLinks(cleaned);
    if (folder < 0)
        return std::nullopt;
    struct stat info
    {
    };
    const bool usersOwn = ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user;
    ::close(folder);
    return usersOwn ? std::optional<QString>(cleaned) : std::nullopt;
}

std::optional<QString> UsersOwnFile(const QString &path, uid_t user)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const CUserFileIdentity identity(user);
    const QFileInfo cleaned(QDir::cleanPath(path));
    if (cleaned.fileName().isEmpty())
        return std::nullopt;
    const int folder = OpenFolderWithoutLinks(cleaned.path());
    if (folder < 0)
        return std::nullopt;
    struct stat info
    {
    };
    const bool usersOwn =
        ::fstatat(folder, QFile::encodeName(cleaned.fileName()).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && (S_ISREG(info.st_mode) || S_ISSOCK(info.st_mode)) && info.st_uid == user;
    ::close(folder);
    return usersOwn ? std::optional<QString>(cleaned.filePath()) : std::nullopt;
}

SHandOverFolder ChooseUpdatesFolder(
    const QString &named, const std::optional<QString> &libraryFolder, const QString &programFolder, uid_t user)
{
    if (named.isEmpty()) {
        const CUserFileIdentity identity(user);
        return {ResolvePath(GetUpdatesFolder(libraryFolder.value_or(QString()), programFolder)), false};
    }
    return {UsersOwnFolder(named, user).value_or(QString()), true};
}
