#include "platform/storage/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

CFileLock::CFileLock(QString path)
    : m_path(std::move(path))
{
}

CFileLock::~CFileLock()
{
    Unlock();
}

bool CFileLock::TryLock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    // A holder that ends removes the file before it releases its lock, so a file opened just before
    // that can be locked but no longer be the lock file: then the lock is tried again on the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST)
            fd = open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            return false;
        // Refused while someone holds it, also when that is another opener that took over the file
        // this one has just made: that file is its lock now and stays.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        struct stat opened = {};
        struct stat named = {};
        if (fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            // A file of this name that this program did not make is someone's file: it is neither
            // taken over nor removed at the end.
            if (!IsLockFileOfOurs(fd, opened)) {
                close(fd);
                return false;
            }
            if (!WriteMarker(fd)) {
                unlink(path.constData());
                close(fd);
                return false;
            }
            m_fd = fd;
            return true;
        }
        close(fd);
    }
    return false;
}

bool CFileLock::WriteMarker(int fd)
{
    constexpr ssize_t length = sizeof(LOCK_MARKER) - 1;
    return pwrite(fd, LOCK_MARKER, size_t(length), 0) == length;
}

bool CFileLock::IsLockFileOfOurs(int fd, const struct stat &info)
{
    // The file is made first and its marker written after: a process that ended in between (killed,
    // power lost) leaves it empty or with the start of the marker. Such a file is a lock of ours that
    // nobody holds, or every later open would take the analysis for someone else's.
    constexpr ssize_t length = sizeof(LOCK_MARKER) - 1;
    if (!S_ISREG(info.st_mode) || info.st_size > length)
        return false;
    const ssize_t size = ssize_t(info.st_size);
    char text[sizeof(LOCK_MARKER)] = {};
    return pread(fd, text, size_t(size), 0) == size && std::memcmp(text, LOCK_MARKER, size_t(size)) == 0;
}

void CFileLock::Unlock()
{
    if (m_fd < 0)
        return;
    // Only the file this lock made: one put in its place since (renamed over it) is left alone.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat held = {};
    struct stat named = {};
    if (fstat(m_fd, &held) == 0 && lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino)
        unlink(path.constData());
    close(m_fd);
    m_fd = -1;
}
