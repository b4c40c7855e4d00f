#include "updaters/Privilege.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

bool IsInstallationOwner(const QString &folder)
{
    struct stat info
    {
    };
    return stat(QFile::encodeName(folder).constData(), &info) == 0 && info.st_uid == geteuid();
}

std::optional<uid_t> RestartUser(uid_t effectiveUser, const QByteArray &pkexecUid)
{
    uid_t original = effectiveUser;
    if (!pkexecUid.isEmpty()) {
        bool ok = false;
        const uint parsed = pkexecUid.toUInt(&ok);
        if (!ok)
            return std::nullopt;
        original = parsed;
    }
    if (original == 0 || (original != effectiveUser && effectiveUser != 0))
        return std::nullopt;
    return original;
}

uid_t RequestingUser(uid_t effectiveUser, const QByteArray &pkexecUid)
{
    bool ok = false;
    const uint caller = pkexecUid.toUInt(&ok);
    return effectiveUser == 0 && ok ? uid_t(caller) : effectiveUser;
}

std::optional<QString> PkexecCallerHome()
{
    const QByteArray caller = qgetenv("PKEXEC_UID");
    bool ok = false;
    const uint uid = caller.toUInt(&ok);
    if (geteuid() != 0 || !ok || uid == 0)
        return std::nullopt;
    const passwd *user = getpwuid(uid);
    if (!user || !user->pw_dir)
        return std::nullopt;
    return QFile::decodeName(user->pw_dir);
}

namespace {

// In the child between fork and exec: only async-signal-safe calls, on data prepared before the fork.
[[noreturn]] void BecomeUserAndExec(const passwd &user,
    const std::vector<char *> &argv,
    const std::vector<char *> &env,
    const char *folder,
    int reportFd)
{
    int error = 0;
    if (initgroups(user.pw_name, user.pw_gid) != 0 || setgid(user.pw_gid) != 0 || setuid(user.pw_uid) != 0
        || getuid() != user.pw_uid || geteuid() != user.pw_uid || (user.pw_uid != 0 && setuid(0) == 0))
        error = EPERM;
    if (!error) {
        if (chdir(folder) != 0)
            error = errno;
    }
    if (!error) {
        execve(argv[0], argv.data(), env.data());
        error = errno;
    }
    (void)!write(reportFd, &error, sizeof error);
    _exit(127);
}

// The variables of this process's environment that a program started in an empty session keeps.
constexpr const char *kKeptWithoutSession[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
// Those it keeps in any session.
constexpr const char *kKeptAlways[] = {"LANG", "QT_QPA_PLATFORM"};

// The session's variables over base: set where the session sets them, removed where it does not.
QProcessEnvironment InSession(QProcessEnvironment base, const SUserSession &session)
{
    if (session.IsEmpty())
        return base;
    for (const auto &[name, value] : SessionVariables(session)) {
        if (value.isEmpty())
            base.remove(QString::fromLatin1(name));
        else
            base.insert(QString::fromLatin1(name), value);
    }
    return base;
}

} // namespace

bool StartProgramAs(uid_t user,
    const QString &program,
    const QStringList &arguments,
    const QString &workingFolder,
    const SUserSession &session)
{
    if (user == geteuid()) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
        process.setProcessEnvironment(InSession(QProcessEnvironment::systemEnvironment(), session));
        return process.startDetached();
    }

    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;

    std::vector<QByteArray> argStore{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        argStore.push_back(QFile::encodeName(argument));
    QProcessEnvironment kept;
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    const auto keep = [&](const char *name) {
        if (own.contains(QString::fromLatin1(name)))
            kept.insert(QString::fromLatin1(name), own.value(QString::fromLatin1(name)));
    };
    std::for_each(std::begin(kKeptAlways), std::end(kKeptAlways), keep);
    if (session.IsEmpty())
        std::for_each(std::begin(kKeptWithoutSession), std::end(kKeptWithoutSession), keep);
    kept.insert(u"HOME"_s, QFile::decodeName(entry.pw_dir));
    kept.insert(u"USER"_s, QFile::decodeName(entry.pw_name));
    kept.insert(u"LOGNAME"_s, QFile::decodeName(entry.pw_name));
    kept.insert(u"PATH"_s, u"/usr/local/bin:/usr/bin:/bin"_s);
    std::vector<QByteArray> envStore;
    for (const QString &variable : InSession(kept, session).toStringList())
        envStore.push_back(QFile::encodeName(variable));
    std::vector<char *> argv, env;
    for (QByteArray &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray &e : envStore)
        env.push_back(e.data());
    env.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingFolder);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // A grandchild runs the program, so that it is nobody's child to wait for.
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
            BecomeUserAndExec(entry, argv, env, folder.constData(), report[1]);
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int error = 0;
    const ssize_t got = read(report[0], &error, sizeof error);
    close(report[0]);
    // The report pipe closes without a word when exec succeeded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}
