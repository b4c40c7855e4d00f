#pragma once

#include <QLockFile>
#include <QString>

// Keeps other processes (and other threads) from changing an INI file between one process's read
// and its write: every read-modify-write of a file that others may change at the same time runs
// while it holds this lock. The lock is a file next to the INI file ("<name>.lock"), removed again
// when the lock ends; one left behind by a process that ended without removing it is taken over.
class CProfileLock
{
public:
    explicit CProfileLock(const QString &fileName);

    // Waits until the lock is free, for a few seconds at most; false with the reason naming the file.
    bool Lock(QString *reason);

private:
    QString m_fileName;
    QLockFile m_lock;
};
