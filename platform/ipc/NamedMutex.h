#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Named mutexes: the marks by which the main program, a package download and the two updater programs
// see which of them is running. They are never waited on. A mutex exists while any process holds a
// handle to it, and disappears with the last one, also when a holder dies without releasing it.
//
// Each handle is a lock file of its own in a folder per name, under the mutex folder (by default
// "quillestra" in the user's runtime folder, so the marks are seen by the programs of the same user
// only). A lock file whose process is gone is stale and no longer counts. Programs started by a holder
// do not inherit its handles: the updaters wait for the main program's own mutex to disappear.

// One open handle to a named mutex; the mutex is released when the handle is destroyed.
class CNamedMutex final
{
public:
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex &) = delete;
    CNamedMutex &operator=(const CNamedMutex &) = delete;

    const QString &GetName() const { return m_name; }

    // Another handle, of this or another process, held the mutex when this one was created.
    bool AlreadyExisted() const { return m_alreadyExisted; }

private:
    friend std::unique_ptr<CNamedMutex> CreateOpenMutex(bool initiallyOwned, const QString &name);
    CNamedMutex(QString name, std::unique_ptr<QLockFile> lock, bool alreadyExisted);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    bool m_alreadyExisted;
};

// Creates the named mutex, or opens it when it exists (AlreadyExisted then tells). Nothing when the
// name is empty or the mutex folder cannot be written. initiallyOwned only mattered to a waiter; as
// nobody waits on these mutexes, every handle simply marks the mutex as held.
std::unique_ptr<CNamedMutex> CreateOpenMutex(bool initiallyOwned, const QString &name);

// Some live process holds a handle to the named mutex.
bool IsMutexPresent(const QString &name);

// The folder holding the lock files: the one set with SetMutexFolder, else $QUILLESTRA_RUNTIME_DIR,
// else "quillestra" in the user's runtime folder. Programs that must see each other's mutexes use the
// same folder; tests give each run a folder of its own.
QString GetMutexFolder();

// Sets the folder of the lock files (empty: back to the default).
void SetMutexFolder(const QString &folder);
