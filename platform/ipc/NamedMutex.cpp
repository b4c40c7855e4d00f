#include "platform/ipc/NamedMutex.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace {

QString g_folder;

// How long a creator waits for another creator of the same name to finish.
constexpr int CREATE_GUARD_TIMEOUT_MS = 5000;

// The name as a single file-name component: anything but letters, digits, "-", "_", "~" and braces is
// percent-encoded, so "Global\{...}Main" stays readable and no name can climb out of the folder.
QString EncodedName(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name, "{}", "."));
}

// The folder of the lock files of name's handles; empty without a mutex folder.
QString HoldersFolder(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? QString() : folder + u'/' + EncodedName(name) + u".holders"_s;
}

// A lock file never goes stale by age: a holder may run for days. Only a dead holder makes it stale.
std::unique_ptr<QLockFile> MakeLockFile(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// Whether a live process holds one of the lock files in holders. Stale ones are removed on the way.
bool AnyLiveHolder(const QString &holders)
{
    const QStringList entries = QDir(holders).entryList({u"*.lock"_s}, QDir::Files);
    for (const QString &entry : entries) {
        const std::unique_ptr<QLockFile> probe = MakeLockFile(holders + u'/' + entry);
        if (!probe->tryLock(0))
            return true;
        probe->unlock();
    }
    return false;
}

QString NextHolderFileName()
{
    static std::atomic<quint64> counter = 0;
    return u"%1-%2.lock"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
}

} // namespace

CNamedMutex::CNamedMutex(QString name, std::unique_ptr<QLockFile> lock, bool alreadyExisted)
    : m_name(std::move(name))
    , m_lock(std::move(lock))
    , m_alreadyExisted(alreadyExisted)
{
}

CNamedMutex::~CNamedMutex()
{
    m_lock->unlock();
}

std::unique_ptr<CNamedMutex> CreateOpenMutex(bool, const QString &name)
{
    const QString folder = GetMutexFolder();
    const QString holders = HoldersFolder(folder, name);
    if (name.isEmpty() || holders.isEmpty() || !QDir().mkpath(holders))
        return nullptr;

    // Creators of one name take turns, so that exactly one of two programs starting together sees the
    // mutex as new.
    const std::unique_ptr<QLockFile> guard = MakeLockFile(folder + u'/' + EncodedName(name) + u".lock"_s);
    if (!guard->tryLock(CREATE_GUARD_TIMEOUT_MS))
        return nullptr;
    const bool alreadyExisted = AnyLiveHolder(holders);
    std::unique_ptr<QLockFile> lock = MakeLockFile(holders + u'/' + NextHolderFileName());
    if (!lock->tryLock(0))
        return nullptr;
    return std::unique_ptr<CNamedMutex>(new CNamedMutex(name, std::move(lock), alreadyExisted));
}

bool IsMutexPresent(const QString &name)
{
    const QString holders = HoldersFolder(GetMutexFolder(), name);
    return !name.isEmpty() && !holders.isEmpty() && AnyLiveHolder(holders);
}

QString GetMutexFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    const QString fromEnvironment = qEnvironmentVariable("QUILLESTRA_RUNTIME_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + u"/quillestra"_s;
}

void SetMutexFolder(const QString &folder)
{
    g_folder = folder;
}
