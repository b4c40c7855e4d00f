#include "platform/ipc/NamedMutex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUrl>

#include <atomic>
#include <vector>

#include "platform/ipc/UserFileIdentity.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString g_folder;
std::optional<uid_t> g_user;
QString g_runtimeFolder;
QString g_perUserParent;
QString g_fallbackParent;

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

std::optional<passwd> FindUser(uid_t user, std::vector<char> &buffer)
{
    passwd entry{};
    passwd *found = nullptr;
    buffer.resize(16384);
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return entry;
}

// While it lives, the files this thread touches are checked as user's (their user id, group and
// groups), so that root acting in a folder of theirs can do there only what they could. Nothing
// changes when user is nothing or ourselves; another user can be taken by root only.
class CFileAccessAs final
{
public:
    explicit CFileAccessAs(std::optional<uid_t> user)
        : m_taken(!user || *user == ::geteuid())
    {
        if (m_taken)
            return;
        m_identity.emplace(*user);
        m_taken = m_identity->Switched();
    }

    bool Taken() const { return m_taken; }

private:
    std::optional<CUserFileIdentity> m_identity;
    bool m_taken;
};

// path is a folder of user's; a link there is followed only when followLink.
bool IsFolderOf(const QString &path, uid_t user, bool followLink)
{
    struct stat info
    {
    };
    const QByteArray native = QFile::encodeName(path);
    const int looked = followLink ? ::stat(native.constData(), &info) : ::lstat(native.constData(), &info);
    return looked == 0 && S_ISDIR(info.st_mode) && info.st_uid == user;
}

// Where the lock files lie, and the user whose file access rights reach them when not our own.
struct SMutexPlace
{
    QString folder;
    std::optional<uid_t> actingFor;
};

SMutexPlace FindMutexPlace()
{
    if (!g_folder.isEmpty())
        return {g_folder, std::nullopt};
    const QString fromEnvironment = qEnvironmentVariable("QUILLESTRA_RUNTIME_DIR");
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment, std::nullopt};
    const uid_t user = g_user.value_or(::geteuid());
    const QString runtime = g_runtimeFolder.isEmpty() ? UserRuntimeFolder(user) : g_runtimeFolder;
    return {runtime.isEmpty() ? QString() : runtime + u"/quillestra"_s,
        user == ::geteuid() ? std::nullopt : std::optional<uid_t>(user)};
}

} // namespace

CNamedMutex::CNamedMutex(
    QString name, std::unique_ptr<QLockFile> lock, bool alreadyExisted, std::optional<uid_t> actingFor)
    : m_name(std::move(name))
    , m_lock(std::move(lock))
    , m_alreadyExisted(alreadyExisted)
    , m_actingFor(actingFor)
{
}

CNamedMutex::~CNamedMutex()
{
    const CFileAccessAs access(m_actingFor);
    if (!access.Taken()) {
        // Never removed with root's rights from the user's folder: the lock file stays, stale once we end.
        (void)m_lock.release();
        return;
    }
    m_lock->unlock();
}

std::unique_ptr<CNamedMutex> CreateOpenMutex(bool, const QString &name)
{
    const SMutexPlace place = FindMutexPlace();
    const CFileAccessAs access(place.actingFor);
    if (!access.Taken())
        return nullptr;
    const QString folder = place.folder;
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
    return std::unique_ptr<CNamedMutex>(new CNamedMutex(name, std::move(lock), alreadyExisted, place.actingFor));
}

bool IsMutexPresent(const QString &name)
{
    const SMutexPlace place = FindMutexPlace();
    const CFileAccessAs access(place.actingFor);
    const QString holders = HoldersFolder(place.folder, name);
    return access.Taken() && !name.isEmpty() && !holders.isEmpty() && AnyLiveHolder(holders);
}

QString GetMutexFolder()
{
    return FindMutexPlace().folder;
}

void SetMutexFolder(const QString &folder)
{
    g_folder = folder;
}

void UseMutexesOfUser(std::optional<uid_t> user, const QString &runtimeFolder)
{
    g_user = user;
    g_runtimeFolder = runtimeFolder;
}

QString UserRuntimeFolder(uid_t user)
{
    if (user == ::geteuid()) {
        const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!fromEnvironment.isEmpty() && IsFolderOf(fromEnvironment, user, true))
            return fromEnvironment;
    }
    const QString perUser =
        (g_perUserParent.isEmpty() ? u"/run/user"_s : g_perUserParent) + u'/' + QString::number(user);
    if (IsFolderOf(perUser, user, false))
        return perUser;
    std::vector<char> buffer;
    const std::optional<passwd> entry = FindUser(user, buffer);
    if (!entry)
        return {};
    const QString fallback = (g_fallbackParent.isEmpty() ? u"/tmp"_s : g_fallbackParent) + u"/runtime-"_s
        + QFile::decodeName(entry->pw_name);
    {
        // Made by the user, or by root as the user: the folder is theirs either way.
        const CFileAccessAs access(user);
        if (access.Taken())
            ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    }
    return IsFolderOf(fallback, user, false) ? fallback : QString();
}

void SetRuntimeFolderParents(const QString &perUserParent, const QString &fallbackParent)
{
    g_perUserParent = perUserParent;
    g_fallbackParent = fallbackParent;
}
