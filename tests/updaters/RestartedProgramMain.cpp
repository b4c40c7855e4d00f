// The main program as the updater starts it again: it opens a window titled "Restarted quillestra" on
// its display and records in "marker/restarted.txt" beside its own folder what it runs with: its user
// and process, the variables of its session, its platform and the library its settings name. It ends
// after a minute, or when it is ended.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"

#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Restarted quillestra"));
    window.resize(240, 80);
    window.show();

    CQSettingsRegistry registry;
    QString library;
    CSettingsStore(registry).GetValue(100, nullptr, &library, -1, std::nullopt, false);
    QStringList lines{QStringLiteral("uid=%1").arg(::getuid()), QStringLiteral("pid=%1").arg(::getpid())};
    for (const char *name : {"DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        lines.append(QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name));
    lines.append(QStringLiteral("platform=") + QGuiApplication::platformName());
    lines.append(QStringLiteral("library=") + library);

    const QString record = QCoreApplication::applicationDirPath() + QStringLiteral("/../marker/restarted.txt");
    QFile part(record + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly) || part.write(lines.join(u'\n').toUtf8() + '\n') < 0)
        return 1;
    part.close();
    if (!part.rename(record))
        return 1;
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
