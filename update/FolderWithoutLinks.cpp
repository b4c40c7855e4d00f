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

namespace {

// The folder of path opened as OpenFolderWithoutLinks does, and the name in it; -1 when path names no
// file or its folder cannot be opened.
int OpenParentWithoutLinks(const QString &path, QByteArray &name)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    name = QFile::encodeName(clean.mid(slash + 1));
    return name.isEmpty() ? -1 : OpenFolderWithoutLinks(clean.left(slash + 1));
}

} // namespace

bool MakeOwnerWritable(const QString &path)
{
    QByteArray name;
    const int folder = OpenParentWithoutLinks(path, name);
    if (folder < 0)
        return false;
    // Opened without following a link and without waiting on a pipe.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(folder);
    struct stat info
    {
    };
    // A file with another name is left alone too: its mode is that name's as well.
    const bool changed = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
        && ::fchmod(fd, (info.st_mode & 0777) | S_IWUSR) == 0;
    if (fd >= 0)
        ::close(fd);
    return changed;
}
