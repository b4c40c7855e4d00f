/*
 * Carries out one shared library request on a worker thread: it finds the configuration file,
 * reads a private copy of it and, when asked, scans the shared and local folders.
 * StartSharedLibWorker starts Run, which collects everything in the request's readout and ends
 * with Finish. The waiting side uses WaitFor or a finished listener and should read the readout
 * only after that. One mutex guards the finished flag, the stop flag and the listeners, while a
 * separate list holds the threads until they are joined.
 */
#include "library/SharedLibraryRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

#include <list>
#include <thread>

#include "core/services/StringTable.h"
#include "library/Logging.h"
#include "library/SharedLibraryConfig.h"
#include "library/SharedLibraryMounts.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/RegularFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_FOLDER_WITHOUT_CONFIG = 877;
constexpr unsigned IDS_FOLDER_NOT_FOUND = 878;
constexpr unsigned IDS_RESOURCE_NOT_FOUND = 879;
constexpr unsigned IDS_CONFIG_UNREADABLE = 909;
constexpr unsigned IDS_CONFIG_INVALID = 954;
constexpr int VALUE_BUFFER = 255;

QString FolderOf(const QString &path)
{
    // "/mnt/lib/qvslib.cfg" gives "/mnt/lib", and "/qvslib.cfg" gives "/" because the root keeps
    // its slash. A path without a slash gives an empty text.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? path.left(slash + 1) : path.left(slash);
}

// Every worker started, so that none outlives the process.
struct SWorkers
{
    std::mutex mutex;
    std::list<std::pair<std::thread, std::shared_ptr<CSharedLibRequest>>> threads;

    // Destroying a std::thread that was not joined ends the program, so the list is emptied before
    // its members go.
    ~SWorkers() { JoinAll(); }
    void JoinAll()
    {
        decltype(threads) running;
        {
            std::lock_guard lock(mutex);
            // The list is taken over under the lock but joined outside it, so a long wait here
            // does not block StartSharedLibWorker.
            running.swap(threads);
        }
        for (auto &worker : running)
            worker.first.join();
    }
};

// Any entry that is not a folder, as the file test of the configuration file always took it.
bool IsConfigFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

SWorkers &Workers()
{
    static SWorkers workers;
    return workers;
}

// The hook is set on one thread and read on workers, so each access to it takes this mutex.
std::mutex g_readHookMutex;
std::function<void(const QString &)> g_readHook;

} // namespace

void SetSharedLibConfigReadHook(std::function<void(const QString &configPath)> hook)
{
    std::lock_guard lock(g_readHookMutex);
    g_readHook = std::move(hook);
}

std::unique_ptr<QTemporaryFile> CopySharedLibConfigPrivately(const QString &path, QString *reason)
{
    // Anyone who can write the shared folder can put a FIFO or a link to a device there: the file is
    // read only when it is a regular file, and only as much of it as a configuration file can be.
    QByteArray content;
    QString why;
    const FileOpenResult read =
        ReadRegularFile(path, CProfileFile::MAX_SETTINGS_FILE_SIZE, FileLinks::Follow, content, &why);
    if (read != FileOpenResult::Opened) {
        if (reason)
            *reason =
                u"Cannot read %1: %2."_s.arg(path, read == FileOpenResult::Missing ? qt_error_string(ENOENT) : why);
        return nullptr;
    }
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/qlxXXXXXX"_s);
    const bool made = copy->open();
    // QTemporaryFile creates its file for the owner alone; said again so that it never depends on that.
    if (!made || !copy->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || copy->write(content) != content.size() || !copy->flush()) {
        if (reason)
            *reason = u"Cannot copy %1 to %2: %3."_s.arg(path, copy->fileName(), copy->errorString());
        return nullptr;
    }
    // Closing leaves the file on disk for reading by name. It is deleted with the returned object,
    // which the caller must keep for as long as it uses the name.
    copy->close();
    return copy;
}

// Looks in the given place first, then on mounted shares. It returns 1 when the file is found, 0
// when no folder is found and -1 when the search ends at a place without the file. foundFolder is
// set only when the file turned up somewhere other than configPath, so empty together with 1 means
// the original path holds.
int TestSharedLibFolder(const QString &configPath, const QString &remoteName, QString &errorText, QString &foundFolder)
{
    if (configPath.isEmpty())
        return 0;
    if (IsConfigFile(configPath))
        return 1;
    // An existing folder without the file ends the search; the mounts are not tried.
    if (QFileInfo(FolderOf(configPath)).isDir()) {
        errorText = LoadResString(IDS_FOLDER_WITHOUT_CONFIG);
        return -1;
    }
    // "//server/share/..." names a network share: it is found where the system mounted that share.
    if (IsNetworkSharePath(configPath)) {
        const QStringList mounted = ResolveNetworkSharePath(configPath);
        for (const QString &candidate : mounted) {
            if (IsConfigFile(candidate)) {
                foundFolder = FolderOf(candidate);
                return 1;
            }
        }
        errorText = LoadResString(mounted.isEmpty() ? IDS_RESOURCE_NOT_FOUND : IDS_FOLDER_WITHOUT_CONFIG);
        return -1;
    }
    // A folder on a network mount that has moved: the same share mounted elsewhere.
    if (!remoteName.isEmpty()) {
        for (const QString &candidate : RelocateOnNetworkSource(configPath, remoteName)) {
            if (IsConfigFile(candidate)) {
                foundFolder = FolderOf(candidate);
                return 1;
            }
        }
    }
    // A message the caller had already put in errorText is kept.
    if (errorText.isEmpty())
        errorText = LoadResString(IDS_FOLDER_NOT_FOUND);
    return 0;
}

void CSharedLibRequest::Run()
{
    SSharedLibReadout &out = readout;
    out.result = TestSharedLibFolder(configPath, remoteName, out.errorText, out.foundFolder);
    // From here on the place actually found is used, which may differ from the stored path.
    const QString config = out.foundFolder.isEmpty() ? configPath : MakeSharedLibConfigPath(out.foundFolder);
    if (out.result > 0) {
        std::function<void(const QString &)> hook;
        {
            std::lock_guard lock(g_readHookMutex);
            // The hook is copied so that it runs without the lock; a slow hook then does not block
            // SetSharedLibConfigReadHook.
            hook = g_readHook;
        }
        if (hook)
            hook(config);
        QString reason;
        const std::unique_ptr<QTemporaryFile> copy = CopySharedLibConfigPrivately(config, &reason);
        if (!copy) {
            qCWarning(lcLibrary).noquote() << reason;
            out.result = -1;
            out.errorText = LoadResString(IDS_CONFIG_UNREADABLE);
        }
        CProfileFile file;
        file.Load(copy ? copy->fileName() : config, nullptr, CProfileFile::MAX_SETTINGS_FILE_SIZE);
        const QString description = file.GetString(u"General"_s, u"Description"_s, QString(), VALUE_BUFFER);
        // On a mismatch the password and update fields of the readout are left untouched.
        if (description.compare(SharedLibConfigDescription(), Qt::CaseInsensitive) != 0) {
            out.result = -2;
            out.errorText = LoadResString(IDS_CONFIG_INVALID);
        } else {
            out.password = file.GetString(u"Settings"_s, u"Password"_s, QString(), VALUE_BUFFER);
            // Only the text before the first blank is the number: "1700000000 some text" gives
            // 1700000000. A missing or non-numeric value gives 0, which means no stamp.
            out.lastUpdate =
                file.GetString(u"LastUpdate"_s, u"TimeStamp"_s, QString(), VALUE_BUFFER).section(u' ', 0, 0).toUInt();
            out.lastUpdateUser = file.GetString(u"LastUpdate"_s, u"User"_s, QString(), VALUE_BUFFER);
            // A profile value is a single line, so line breaks in the comments are stored as
            // "<CRLF>".
            out.lastUpdateComments =
                file.GetString(u"LastUpdate"_s, u"Comments"_s, QString(), VALUE_BUFFER).replace(u"<CRLF>"_s, u"\n"_s);
        }
    }
    // This is the one point where Run looks at the stop flag. A stop requested earlier skips both
    // scans but leaves the result and the values already read.
    if (out.result > 0 && scan && !StopRequested()) {
        SetWaitText(u"Please wait. Processing files..."_s);
        out.sharedCatalog.SetFolder(FolderOf(config));
        out.sharedCatalog.QuickScan(true);
        out.localCatalog.SetFolder(localFolder);
        out.localCatalog.QuickScan(false);
        out.scanned = true;
    }
    // Must stay last and be reached on every path: the waiting side reads the readout after it,
    // and without it WaitFor with a negative time would never return.
    Finish();
}

bool CSharedLibRequest::WaitFor(int ms)
{
    std::unique_lock lock(m_mutex);
    // A negative time waits without limit, and 0 only polls. The predicate covers both a request
    // that ended before the wait began and a spurious wakeup.
    if (ms < 0) {
        m_finishedChanged.wait(lock, [this] { return m_finished; });
        return true;
    }
    return m_finishedChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; });
}

bool CSharedLibRequest::IsFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

void CSharedLibRequest::RequestStop()
{
    // Only sets the flag; it neither interrupts the worker nor waits for it.
    std::lock_guard lock(m_mutex);
    m_stop = true;
}

bool CSharedLibRequest::StopRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

void CSharedLibRequest::SetFinishedListener(std::function<void()> listener)
{
    std::lock_guard lock(m_mutex);
    // The check and the storing share one lock with Finish, so an end that falls between them
    // cannot be missed. For a finished request the listener runs at once on the calling thread,
    // with the lock held.
    if (m_finished) {
        if (listener)
            listener();
        return;
    }
    m_onFinished = std::move(listener);
}

void CSharedLibRequest::SetWaitTextListener(std::function<void(const QString &, const QString &)> listener)
{
    std::lock_guard lock(m_mutex);
    m_onWaitText = std::move(listener);
}

void CSharedLibRequest::DetachListeners()
{
    // Waits for a listener call in progress, so none is running once this returns. The worker
    // itself carries on.
    std::lock_guard lock(m_mutex);
    m_onFinished = nullptr;
    m_onWaitText = nullptr;
}

void CSharedLibRequest::SetWaitText(const QString &text, const QString &title)
{
    // Under the lock: a listener detached by a closing dialog is never called after DetachListeners.
    std::lock_guard lock(m_mutex);
    if (m_onWaitText)
        m_onWaitText(text, title);
}

void CSharedLibRequest::Finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_finishedChanged.notify_all();
    if (m_onFinished)
        std::exchange(m_onFinished, nullptr)();
}

void StartSharedLibWorker(std::shared_ptr<CSharedLibRequest> request)
{
    SWorkers &workers = Workers();
    std::lock_guard lock(workers.mutex);
    // Threads whose requests ended are joined here, so the list stays short.
    for (auto it = workers.threads.begin(); it != workers.threads.end();) {
        if (!it->second->IsFinished()) {
            ++it;
            continue;
        }
        // The join is short: IsFinished needs the lock that Finish holds during its listener call,
        // so that call is already over and the thread has only to return.
        it->first.join();
        it = workers.threads.erase(it);
    }
    // The lambda takes its own reference before request is moved into the list, so the request
    // lives until its thread ends even if the caller drops it.
    std::thread thread([request] { request->Run(); });
    workers.threads.emplace_back(std::move(thread), std::move(request));
}

void JoinSharedLibWorkers()
{
    // No stop is requested here, so the call lasts until the running requests end by themselves.
    Workers().JoinAll();
}
