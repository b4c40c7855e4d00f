#include "update/FolderWithoutLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

QString ResolvePath(const QString &path)
{
    // The existing part is resolved by the system (symbolic links included); the rest, which has no
    // links yet, is appended as cleaned text.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing) && existing != u"/"_s) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = existing;
    for (const QString &part : missing)
        resolved = QDir::cleanPath(resolved + u'/' + part);
    return resolved;
}

int OpenFolderWithoutLinks(const QString &folder, FolderCreation creation)
{
    const QString clean = QDir::cleanPath(folder);
    if (!clean.startsWith(u'/')) {
        errno = EINVAL;
        return -1;
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int current = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString &part : clean.split(u'/', Qt::SkipEmptyParts)) {
        if (current < 0)
            return -1;
        const QByteArray name = QFile::encodeName(part);
        int next = ::openat(current, name.constData(), kFlags);
        if (next < 0 && errno == ENOENT && creation == FolderCreation::MakeMissing) {
            // Made by name in the folder already opened; a link put there meanwhile is refused below.
            const bool made = ::mkdirat(current, name.constData(), 0755) == 0;
            if (made || errno == EEXIST)
                next = ::openat(current, name.constData(), kFlags);
            struct stat parent
            {
            };
            if (made && next >= 0 && ::geteuid() == 0 && ::fstat(current, &parent) == 0)
                (void)::fchown(next, parent.st_uid, parent.st_gid);
        }
        const int error = errno;
        ::close(current);
        errno = error;
        current = next;
    }
    return current;
}

bool RemoveFileWithoutLinks(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const QByteArray name = QFile::encodeName(clean.mid(clean.lastIndexOf(u'/') + 1));
    if (name.isEmpty())
        return false;
    const int folder = OpenFolderWithoutLinks(clean.left(clean.lastIndexOf(u'/') + 1));
    if (folder < 0)
        return false;
    struct stat info
    {
    };
    const bool removed = ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
        && ::unlinkat(folder, name.constData(), 0) == 0;
    ::close(folder);
    return removed;
}
