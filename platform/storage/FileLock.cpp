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
        bool created = true;
        int fd = open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd < 0)
            return false;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Another opener locked the file just made before its marker was written.
            if (created)
                unlink(path.constData());
            close(fd);
            return false;
        }
        struct stat opened = {};
        struct stat named = {};
        if (fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            // A file of this name that this program did not make is someone's file: it is neither
            // taken over nor removed at the end.
            if (created ? !WriteMarker(fd) : !HoldsMarker(fd, opened)) {
                if (created)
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
    return write(fd, LOCK_MARKER, sizeof(LOCK_MARKER) - 1) == ssize_t(sizeof(LOCK_MARKER) - 1);
}

bool CFileLock::HoldsMarker(int fd, const struct stat &info)
{
    constexpr ssize_t length = sizeof(LOCK_MARKER) - 1;
    if (!S_ISREG(info.st_mode) || info.st_size != length)
        return false;
    char text[sizeof(LOCK_MARKER)] = {};
    return pread(fd, text, size_t(length), 0) == length && std::memcmp(text, LOCK_MARKER, size_t(length)) == 0;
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
