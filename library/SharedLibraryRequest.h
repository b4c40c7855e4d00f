#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "library/LibraryCatalog.h"

class QTemporaryFile;

// What one request reads from the shared library. Written by the worker only, and read by the caller
// only after the request finished.
struct SSharedLibReadout
{
    int result = 0;
    QString errorText;
    QString password; // stored form
    quint32 lastUpdate = 0;
    QString lastUpdateUser;
    QString lastUpdateComments;
    // Set when the folder was found again through the stored network name: the caller stores it.
    QString foundFolder;
    CLibraryCatalog sharedCatalog;
    CLibraryCatalog localCatalog;
    bool scanned = false;
};

// One request against the shared library, shared between the caller and the worker thread that runs
// it (each holds a reference, so either may go first). All paths are taken on the caller's thread
// before the worker starts; the worker then reads files only. The lock guards the finished flag, the
// stop request, the wait texts and the listeners, so a wait dialog that detaches itself while the
// worker reports is never touched afterwards.
class CSharedLibRequest
{
public:
    // Inputs, fixed before the worker starts.
    QString configPath; // the shared folder's "qvslib.cfg"
    QString remoteName; // stored network name of the folder's mount (empty with a path override)
    QString localFolder; // the library folder
    bool connect = false;
    bool scan = false;

    SSharedLibReadout readout;

    // Runs the request on the calling thread (the worker's body).
    void Run();

    // Blocks until the request finished or ms passed (-1: without limit); whether it finished.
    bool WaitFor(int ms);
    bool IsFinished() const;

    // The worker stops at its next step; nothing it reads afterwards is used.
    void RequestStop();
    bool StopRequested() const;

    // Called on the worker thread when the request finishes (at once when it already has).
    void SetFinishedListener(std::function<void()> listener);
    // Called on the worker thread with new wait texts (title may be empty: unchanged).
    void SetWaitTextListener(std::function<void(const QString &text, const QString &title)> listener);
    // Drops both listeners; afterwards neither is called, and none is running.
    void DetachListeners();

    void SetWaitText(const QString &text, const QString &title = QString());

private:
    void Finish();

    mutable std::mutex m_mutex;
    std::condition_variable m_finishedChanged;
    bool m_finished = false;
    bool m_stop = false;
    std::function<void()> m_onFinished;
    std::function<void(const QString &, const QString &)> m_onWaitText;
};

// Starts request->Run() on a worker thread of its own. Workers are never killed: a stopped request
// ends at its next step, and the process joins every worker before it ends.
void StartSharedLibWorker(std::shared_ptr<CSharedLibRequest> request);
// Waits for every worker started so far (tests, and the end of the process).
void JoinSharedLibWorkers();

// The folder test of a request: 1 the configuration file exists, -1 with errorText when the folder is
// there without it (or a network resource failed), 0 when not found. remoteName, when given, is the
// network source the folder's mount had; a folder found through it comes back in foundFolder.
int TestSharedLibFolder(const QString &configPath, const QString &remoteName, QString &errorText, QString &foundFolder);

// Called on the worker thread, with the file's path, just before a request reads the configuration
// file. None by default; tests hold a request there, as a slow network share would.
void SetSharedLibConfigReadHook(std::function<void(const QString &configPath)> hook);

// The configuration file as it is at this moment, copied into a file of the temporary folder that only
// this user can read (the file holds the administrative password), removed when the returned object
// goes. Null with the reason, naming the file, when it is no regular file, is larger than a
// settings file is read (CProfileFile::MAX_SETTINGS_FILE_SIZE), cannot be read, or the copy cannot be made.
std::unique_ptr<QTemporaryFile> CopySharedLibConfigPrivately(const QString &path, QString *reason = nullptr);
