#include "update/PreUpdaterLauncher.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "update/Logging.h"

using namespace Qt::Literals::StringLiterals;

extern char **environ;

namespace {

// pkexec's exits when the authentication was dismissed (126) or not given (127): the program never ran.
constexpr int kAuthenticationDismissed = 126;
constexpr int kNotAuthorised = 127;
// How often the wait looks whether pkexec has ended: soon enough not to delay the hand-over noticeably.
constexpr std::chrono::milliseconds kPollInterval{100};

bool StartDetached(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    if (process.startDetached())
        return true;
    qCWarning(lcUpdate) << "the pre-updater could not be started:" << program << process.errorString();
    return false;
}

// The wait status of the child pid once it has ended; nothing while it still runs.
std::optional<int> Reap(pid_t pid)
{
    int status = 0;
    pid_t reaped = 0;
    do
        reaped = ::waitpid(pid, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return std::nullopt;
    // Reaped elsewhere: nothing tells how it ended.
    return reaped == pid ? status : -1;
}

// Waits for the child pid to end, at most wait, with the event loop running, so that the windows go on
// being drawn meanwhile.
std::optional<int> WaitWhileDrawing(pid_t pid, std::chrono::milliseconds wait)
{
    std::optional<int> status = Reap(pid);
    if (status)
        return status;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        status = Reap(pid);
        if (status)
            loop.quit();
    });
    poll.start(kPollInterval);
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
    return status;
}

} // namespace

CPkexecLauncher::CPkexecLauncher(QString command, std::chrono::milliseconds wait)
    : m_command(std::move(command))
    , m_wait(wait)
{
}

SElevatedRun CPkexecLauncher::RunAsUser(const QString &user, const QString &program, const QStringList &arguments)
{
    // Spawned directly rather than through QProcess, which would kill pkexec when it goes: a run that
    // outlasts the wait is the update's, and must go on after this program has ended.
    std::vector<QByteArray> words;
    for (const QString &word : QStringList{m_command, u"--user"_s, user, program} + arguments)
        words.push_back(QFile::encodeName(word));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // pkexec starts with no signal blocked and SIGPIPE as a new process has it, whatever this one does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // Without pkexec nobody can be asked: no better than a refusal.
        qCWarning(lcUpdate) << "the pre-updater did not run as" << user << ":" << m_command
                            << "cannot be started:" << qt_error_string(error);
        return {ElevatedEnd::Refused, 0, 0, m_command};
    }

    const std::optional<int> status = WaitWhileDrawing(pid, m_wait);
    if (!status) {
        qCWarning(lcUpdate) << "the pre-updater has not ended after" << m_wait.count() << "ms:" << m_command
                            << "runs as process" << pid;
        return {ElevatedEnd::StillRunning, 0, pid, m_command};
    }
    const int code = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    if (code == 0)
        return {ElevatedEnd::Ran, 0, pid, m_command};
    qCWarning(lcUpdate) << "the pre-updater did not run as" << user << ":" << program << "exit" << code;
    if (code == kAuthenticationDismissed || code == kNotAuthorised)
        return {ElevatedEnd::Refused, code, pid, m_command};
    return {ElevatedEnd::Failed, code, pid, m_command};
}

CPreUpdaterLauncher::CPreUpdaterLauncher()
    : m_elevation(m_pkexec)
{
}

CPreUpdaterLauncher::CPreUpdaterLauncher(IElevationLauncher &elevation)
    : m_elevation(elevation)
{
}

namespace {

// The owner of the folder that holds program; nothing when it cannot be looked at.
std::optional<uid_t> FolderOwner(const QString &program)
{
    struct stat info
    {
    };
    if (stat(QFile::encodeName(QFileInfo(program).absolutePath()).constData(), &info) != 0)
        return std::nullopt;
    return info.st_uid;
}

} // namespace

bool CPreUpdaterLauncher::NeedsAuthentication(const QString &program) const
{
    const std::optional<uid_t> owner = FolderOwner(program);
    return owner && *owner != geteuid();
}

bool CPreUpdaterLauncher::Start(const QString &program, const QStringList &arguments)
{
    m_last = {};
    const std::optional<uid_t> ownerId = FolderOwner(program);
    if (!ownerId || *ownerId == geteuid())
        return StartDetached(program, arguments, QFileInfo(program).absolutePath());
    const passwd *owner = getpwuid(*ownerId);
    if (!owner) {
        qCWarning(lcUpdate) << "the owner of the installation folder is unknown:" << QFileInfo(program).absolutePath();
        return false;
    }
    m_last = m_elevation.RunAsUser(QString::fromLocal8Bit(owner->pw_name), program, arguments);
    return m_last.end == ElevatedEnd::Ran || m_last.end == ElevatedEnd::StillRunning;
}
