#include "update/PreUpdaterLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "update/Logging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// pkexec's exits when the authentication was dismissed (126) or not given (127): the program never ran.
constexpr int kAuthenticationDismissed = 126;
constexpr int kNotAuthorised = 127;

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

} // namespace

CPkexecLauncher::CPkexecLauncher(QString command)
    : m_command(std::move(command))
{
}

bool CPkexecLauncher::StartAsUser(const QString &user, const QString &program, const QStringList &arguments)
{
    // Waited for, as the system's own elevated start waits for the user's consent: pkexec ends with the
    // pre-updater, which starts the updater and ends at once; a dismissed (126) or refused (127)
    // authentication, or a pre-updater that failed, is no hand-over.
    QProcess process;
    process.setProgram(m_command);
    process.setArguments(QStringList{u"--user"_s, user, program} + arguments);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    const bool finished = process.waitForFinished(-1);
    // Without pkexec nobody can be asked: no better than a refusal.
    m_refused = process.error() == QProcess::FailedToStart
        || (finished && process.exitStatus() == QProcess::NormalExit
            && (process.exitCode() == kAuthenticationDismissed || process.exitCode() == kNotAuthorised));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qCWarning(lcUpdate) << "the pre-updater did not run as" << user << ":" << program << process.exitCode()
                            << process.errorString();
        return false;
    }
    return true;
}

CPreUpdaterLauncher::CPreUpdaterLauncher()
    : m_elevation(m_pkexec)
{
}

CPreUpdaterLauncher::CPreUpdaterLauncher(IElevationLauncher &elevation)
    : m_elevation(elevation)
{
}

bool CPreUpdaterLauncher::Start(const QString &program, const QStringList &arguments)
{
    m_refused = false;
    const QString folder = QFileInfo(program).absolutePath();
    struct stat info
    {
    };
    if (stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid == geteuid())
        return StartDetached(program, arguments, folder);
    const passwd *owner = getpwuid(info.st_uid);
    if (!owner) {
        qCWarning(lcUpdate) << "the owner of the installation folder is unknown:" << folder;
        return false;
    }
    const bool started = m_elevation.StartAsUser(QString::fromLocal8Bit(owner->pw_name), program, arguments);
    m_refused = !started && m_elevation.AuthenticationRefused();
    return started;
}
