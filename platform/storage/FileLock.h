#pragma once

#include <QString>

// An exclusive lock held through a lock file: the file is created when missing and locked with
// flock(), so the lock ends with the process that holds it, also when it crashes, and a lock file
// left behind is simply taken over. Nothing is flushed to disk: the lock lives in the kernel, the
// file only names it. Two holders in one process exclude each other too.
class CFileLock
{
public:
    explicit CFileLock(QString path);
    ~CFileLock();
    CFileLock(const CFileLock &) = delete;
    CFileLock &operator=(const CFileLock &) = delete;

    // False when another holder has the lock or the lock file cannot be made.
    bool TryLock();
    // Removes the lock file and releases the lock.
    void Unlock();

private:
    QString m_path;
    int m_fd = -1;
};
