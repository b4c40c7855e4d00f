#include "platform/shell/Process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <QDeadlineTimer>
#include <QProcess>

namespace {

constexpr int WAIT_LIMIT_MS = 30000;

// Waits until the process pid ends or the deadline passes. A detached process is not our child, so
// its end is watched through a process file descriptor rather than waitpid.
void WaitForExit(qint64 pid, QDeadlineTimer deadline)
{
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0)
        return; // ESRCH: it has already ended (every kernel Debian 12 runs has pidfd_open)
    pollfd watched{fd, POLLIN, 0};
    while (!deadline.hasExpired()) {
        const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
        if (ready != 0 && !(ready < 0 && errno == EINTR))
            break;
    }
    ::close(fd);
}

} // namespace

bool RunProcess(const QString &program, const QStringList &arguments, bool wait, bool, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return false;
    if (wait)
        WaitForExit(pid, QDeadlineTimer(WAIT_LIMIT_MS));
    return true;
}
