/*
 * Keeps this installation's link to a shared library as values in one section of LibConfig.dat,
 * with small typed readers and writers around them. The stored stamps share one format, so a value
 * from GetCurrentSharedLibTimeStamp can be stored by a setter, compared with another stamp or
 * turned into text by FormatSharedLibTimeStamp. The path helpers derive the configuration file's
 * place from a folder. Nothing is cached here; each getter reads its setting again.
 */
#include "library/SharedLibraryConfig.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SECTION = u"Shared Library"_s;

quint32 ReadStamp(const QString &key)
{
    return ReadLibConfigNumber(SECTION, key);
}

QString LoginName()
{
    // The account database is asked only when USER is unset or empty.
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

} // namespace

quint32 GetCurrentSharedLibTimeStamp()
{
    // A QDateTime built from a bare date and time counts as local time. At UTC+2, 12:00 UTC is
    // read as 12:00 local, so the stamp lies 7200 seconds below the real epoch value and must not
    // be compared with ordinary epoch times.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    return quint32(QDateTime(utc.date(), utc.time()).toSecsSinceEpoch());
}

QString FormatSharedLibTimeStamp(quint32 stamp)
{
    if (stamp == 0)
        return QString();
    const QLocale locale = QLocale::system();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(stamp);
    return locale.toString(time.date(), QLocale::ShortFormat) + u' '
        + locale.toString(time.time(), QLocale::ShortFormat);
}

bool IsSharedLibraryEnabled()
{
    return ReadLibConfigNumber(SECTION, u"Enabled"_s, u"0"_s) != 0;
}

bool IsSharedLibraryAutoCheck()
{
    // A missing entry counts as on here, while IsSharedLibraryEnabled takes a missing one as off.
    return ReadLibConfigNumber(SECTION, u"AutoCheck"_s, u"1"_s) != 0;
}

bool SetSharedLibraryAutoCheck(bool autoCheck, QString *reason)
{
    return WriteLibConfigNumber(SECTION, u"AutoCheck"_s, autoCheck ? 1 : 0, reason);
}

quint32 GetSharedLibraryTimeStamp()
{
    return ReadStamp(u"TimeStamp"_s);
}

bool SetSharedLibraryTimeStamp(quint32 stamp, QString *reason)
{
    return WriteLibConfigTimeStamp(SECTION, u"TimeStamp"_s, stamp, reason);
}

quint32 GetSharedLibraryInstallTimeStamp()
{
    return ReadStamp(u"InstallTimeStamp"_s);
}

bool SetSharedLibraryInstallTimeStamp(quint32 stamp, QString *reason)
{
    return WriteLibConfigTimeStamp(SECTION, u"InstallTimeStamp"_s, stamp, reason);
}

quint32 GetSharedLibraryNotifyTimeStamp()
{
    return ReadStamp(u"NotifyTimeStamp"_s);
}

bool SetSharedLibraryNotifyTimeStamp(quint32 stamp, QString *reason)
{
    return WriteLibConfigTimeStamp(SECTION, u"NotifyTimeStamp"_s, stamp, reason);
}

QString GetSharedLibraryTimeStampText()
{
    return FormatSharedLibTimeStamp(GetSharedLibraryTimeStamp());
}

QString GetSharedLibraryInstallTimeText()
{
    return FormatSharedLibTimeStamp(GetSharedLibraryInstallTimeStamp());
}

QString GetSharedLibraryStoredPath()
{
    return ReadLibConfigValue(SECTION, u"Path"_s);
}

QString GetSharedLibraryRemoteName()
{
    return ReadLibConfigValue(SECTION, u"RemoteName"_s);
}

bool StoreSharedLibraryPath(const QString &path, const QString &remoteName, QString *reason)
{
    // RemoteName is written only after Path succeeded, so false can mean that Path alone was
    // stored.
    return WriteLibConfigValue(SECTION, u"Path"_s, path, reason)
        && WriteLibConfigValue(SECTION, u"RemoteName"_s, remoteName, reason);
}

QString MakeSharedLibConfigPath(const QString &folder)
{
    // Without this test an empty folder would become "/qvslib.cfg" in the root. "/mnt/lib" and
    // "/mnt/lib/" both give "/mnt/lib/qvslib.cfg".
    if (folder.isEmpty())
        return QString();
    return (folder.endsWith(u'/') ? folder : folder + u'/') + u"qvslib.cfg"_s;
}

bool IsSharedLibraryFolder(const QString &folder)
{
    const QString path = MakeSharedLibConfigPath(folder);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetUserAndComputerName()
{
    const QString user = LoginName();
    const QString computer = QSysInfo::machineHostName();
    if (user.isEmpty() || computer.isEmpty())
        return user.isEmpty() ? computer : user;
    return user + u" on "_s + computer;
}

QString SharedLibConfigDescription()
{
    // CSharedLibRequest::Run rejects a file with another description as invalid (-2), so changing
    // this text would shut out existing libraries.
    return u"quillestra Shared Library Configuration File"_s;
}
