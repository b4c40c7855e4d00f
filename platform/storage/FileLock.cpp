#include "platform/storage/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
        const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return false;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        struct stat opened{};
        struct stat named{};
        if (fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            m_fd = fd;
            return true;
        }
        close(fd);
    }
    return false;
}

void CFileLock::Unlock()
{
    if (m_fd < 0)
        return;
    unlink(QFile::encodeName(m_path).constData());
    close(m_fd);
    m_fd = -1;
}
