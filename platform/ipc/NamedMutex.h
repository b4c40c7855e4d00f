#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

class QLockFile;

// Named mutexes: the marks by which the main program, a package download and the two updater programs
// see which of them is running. They are never waited on. A mutex exists while any process holds a
// handle to it, and disappears with the last one, also when a holder dies without releasing it.
//
// Each handle is a lock file of its own in a folder per name, under the mutex folder (by default
// "quillestra" in the user's runtime folder, so the marks are seen by the programs of the same user
// only). A lock file whose process is gone is stale and no longer counts. Programs started by a holder
// do not inherit its handles: the updaters wait for the main program's own mutex to disappear.
//
// An updater that runs as root for the user who asked for the update marks itself, and looks for the
// user's program, in that user's folder (UseMutexesOfUser): the system's elevation clears the
// environment that would name it. Root touches that folder only with the user's own file access
// rights, so that nothing the user placed there can turn root's writes elsewhere.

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
    CNamedMutex(QString name, std::unique_ptr<QLockFile> lock, bool alreadyExisted, std::optional<uid_t> actingFor);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    bool m_alreadyExisted;
    std::optional<uid_t> m_actingFor; // the user whose folder holds the lock file, when not our own
};

// Creates the named mutex, or opens it when it exists (AlreadyExisted then tells). Nothing when the
// name is empty or the mutex folder cannot be written. initiallyOwned only mattered to a waiter; as
// nobody waits on these mutexes, every handle simply marks the mutex as held.
std::unique_ptr<CNamedMutex> CreateOpenMutex(bool initiallyOwned, const QString &name);

// Some live process holds a handle to the named mutex.
bool IsMutexPresent(const QString &name);

// The folder holding the lock files: the one set with SetMutexFolder, else $QUILLESTRA_RUNTIME_DIR,
// else "quillestra" in the runtime folder of the user whose mutexes these are (the one UseMutexesOfUser
// names, else UserRuntimeFolder of that user, else of our own; empty when that user has none).
// Programs that must see each other's mutexes use the same folder; tests give each run a folder of
// its own.
QString GetMutexFolder();

// Sets the folder of the lock files (empty: back to the default).
void SetMutexFolder(const QString &folder);

// The mutexes are those of user from now on (nothing: our own): a process running as root on that
// user's behalf finds them in the user's runtime folder, reached with the user's file access rights.
// Any other process can reach only its own, and keeps them. runtimeFolder is that folder as the user's
// program handed it over (a real folder of user's, as the caller checked); empty: UserRuntimeFolder.
void UseMutexesOfUser(std::optional<uid_t> user, const QString &runtimeFolder = {});

// The runtime folder of user: for ourselves $XDG_RUNTIME_DIR when it is a folder of ours; else the
// user's folder in "/run/user" (named by the user id) when it is a real folder of that user's; else
// "runtime-<user name>" in "/tmp", made for the user when missing, when it is a real folder of theirs.
// Empty when none of them is: a folder of another user's is never taken. The user's own program and
// a root process acting for them thus find the same folder, whatever either's environment says.
QString UserRuntimeFolder(uid_t user);

// Where UserRuntimeFolder looks in place of "/run/user" and "/tmp" (empty: those again); for tests.
void SetRuntimeFolderParents(const QString &perUserParent, const QString &fallbackParent);
