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

bool CPkexecLauncher::StartAsUser(const QString &user, const QString &program, const QStringList &arguments)
{
    return StartDetached(
        u"pkexec"_s, QStringList{u"--user"_s, user, program} + arguments, QFileInfo(program).absolutePath());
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
    return m_elevation.StartAsUser(QString::fromLocal8Bit(owner->pw_name), program, arguments);
}
