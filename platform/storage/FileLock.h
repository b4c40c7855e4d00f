#pragma once

#include <QString>

struct stat;

// An exclusive lock held through a lock file: the file is created when missing and locked with
// flock(), so the lock ends with the process that holds it, also when it crashes, and a lock file
// left behind is simply taken over. The file holds a marker line: only a file with it, or with the
// start of it that a process ending while it made the file leaves, is taken over (and removed at the
// end), never another file that happens to have the name. Nothing is flushed to disk: the lock lives
// in the kernel, the file only names it. Two holders in one process exclude each other too.
class CFileLock
{
public:
    explicit CFileLock(QString path);
    ~CFileLock();
    CFileLock(const CFileLock &) = delete;
    CFileLock &operator=(const CFileLock &) = delete;

    // The content of every lock file this program makes.
    static constexpr char LOCK_MARKER[] = "Quillestra lock file\n";

    // False when another holder has the lock, the lock file cannot be made, or a file of its name is
    // not a lock file.
    bool TryLock();
    // Removes the lock file and releases the lock.
    void Unlock();

private:
    static bool WriteMarker(int fd);
    static bool IsLockFileOfOurs(int fd, const struct stat &info);

    QString m_path;
    int m_fd = -1;
};
