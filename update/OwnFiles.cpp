#include "update/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "update/FolderWithoutLinks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes name from the opened folder when it is a regular file of owner's; a link at the name is
// looked at, never followed.
bool RemoveIfOwn(int folder, const QByteArray &name, uid_t owner)
{
    struct stat info
    {
    };
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
        && info.st_uid == owner && ::unlinkat(folder, name.constData(), 0) == 0;
}

} // namespace

bool RemoveOwnFile(const QString &path, const QString &folder, const OwnNameTest &isOurs, uid_t owner)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The name itself is never resolved: a link there is a file of its own, not what it names.
    const QFileInfo stated(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = stated.fileName();
    if (name.isEmpty() || !isOurs(name) || ResolvePath(stated.path()) != folder)
        return false;
    const int opened = OpenFolderWithoutLinks(folder);
    if (opened < 0)
        return false;
    const bool removed = RemoveIfOwn(opened, QFile::encodeName(name), owner);
    ::close(opened);
    return removed;
}

int RemoveOwnFiles(const QString &folder, const OwnNameTest &isOurs, uid_t owner, const QStringList &keep)
{
    if (folder.isEmpty())
        return 0;
    const int opened = OpenFolderWithoutLinks(folder);
    if (opened < 0)
        return 0;
    const int listed = ::dup(opened);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        ::close(opened);
        return 0;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (isOurs(name) && !keep.contains(name))
            names.append(QByteArray(entry->d_name));
    }
    ::closedir(entries);
    int removed = 0;
    for (const QByteArray &name : names)
        removed += RemoveIfOwn(opened, name, owner) ? 1 : 0;
    ::close(opened);
    return removed;
}
