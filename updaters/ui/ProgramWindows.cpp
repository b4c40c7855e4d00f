#include "updaters/ui/ProgramWindows.h"

#include <QApplication>

#include "core/services/StringTable.h"
#include "updaters/UpdaterStrings.h"
#include "updaters/ui/QtUpdaterUi.h"

int RunWithWindows(int argc, char *argv[], int (*run)(IUpdaterUi &ui, const QStringList &arguments))
{
    // A Silent run may be started where no display is; its forced messages then go unseen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(LoadResString(IDS_PRODUCT_UPDATER));
    CQtUpdaterUi ui;
    return run(ui, QApplication::arguments().mid(1));
}
