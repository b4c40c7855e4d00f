#include "update/UserSession.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/settings/SettingsTable.h"
#include "platform/ipc/NamedMutex.h"

#include <unistd.h>

bool SUserSession::IsEmpty() const
{
    return *this == SUserSession();
}

SUserSession CurrentUserSession()
{
    SUserSession session;
    session.settingsFile = QSettings(
        QSettings::NativeFormat, QSettings::UserScope, QLatin1StringView(kCompanyName), QLatin1StringView(kProductName))
                               .fileName();
    session.display = qEnvironmentVariable("DISPLAY");
    session.xAuthority = qEnvironmentVariable("XAUTHORITY");
    session.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    // The folder the program's own mutexes lie in, as the updaters must find them: a link is resolved
    // here, since the updaters take no path through one.
    const QString runtime = UserRuntimeFolder(::geteuid());
    session.runtimeFolder = runtime.isEmpty() ? QString() : QFileInfo(runtime).canonicalFilePath();
    session.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    session.sessionBus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    return session;
}

QList<std::pair<QByteArray, QString>> SessionVariables(const SUserSession &session)
{
    return {{"DISPLAY", session.display},
        {"XAUTHORITY", session.xAuthority},
        {"WAYLAND_DISPLAY", session.waylandDisplay},
        {"XDG_RUNTIME_DIR", session.runtimeFolder},
        {"XDG_CONFIG_HOME", session.configHome},
        {"DBUS_SESSION_BUS_ADDRESS", session.sessionBus}};
}
