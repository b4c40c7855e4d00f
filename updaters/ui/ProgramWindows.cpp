#include "updaters/ui/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "core/services/StringTable.h"
#include "updaters/UnattendedUpdaterUi.h"
#include "updaters/UpdaterStrings.h"
#include "updaters/ui/QtUpdaterUi.h"

namespace {

// The platform the windows go to: the display's, or the one asked for; offscreen, where nobody sees
// them, when there is no display or the display cannot be opened.
QByteArray WindowPlatform()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "offscreen";
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    return platform + ";offscreen";
}

// Sets a variable for the making of the application alone: the programs the run starts, and the run's
// own lookups (the user's runtime folder), see it as it was.
class CStartVariable final
{
public:
    CStartVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_was(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~CStartVariable()
    {
        if (m_was)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    CStartVariable(const CStartVariable &) = delete;
    CStartVariable &operator=(const CStartVariable &) = delete;

private:
    const char *m_name;
    bool m_was;
    QByteArray m_value;
};

} // namespace

int RunWithWindows(int argc, char *argv[], int (*run)(IUpdaterUi &ui, const QStringList &arguments))
{
    // pkexec clears XDG_RUNTIME_DIR: the toolkit would then make, and take over, a folder of a fixed name
    // in the shared temporary folder, as root too. A private one of the run's own takes its place.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        runtime.emplace(QDir::tempPath() + QStringLiteral("/qlx-runtime-XXXXXX"));
    std::optional<QApplication> app;
    {
        const CStartVariable platform("QT_QPA_PLATFORM", WindowPlatform());
        std::optional<CStartVariable> runtimeFolder;
        if (runtime && runtime->isValid())
            runtimeFolder.emplace("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        app.emplace(argc, argv);
    }
    QApplication::setApplicationDisplayName(LoadResString(IDS_PRODUCT_UPDATER));
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal") {
        CUnattendedUpdaterUi ui;
        return run(ui, QApplication::arguments().mid(1));
    }
    CQtUpdaterUi ui;
    return run(ui, QApplication::arguments().mid(1));
}
