// The updater program: installs a handed-over update package while the main program is closed.

#include <QApplication>

#include "core/services/StringTable.h"
#include "updaters/ProgramSetup.h"
#include "updaters/UpdaterStrings.h"
#include "updaters/ui/QtUpdaterUi.h"

int main(int argc, char *argv[])
{
    // A Silent run may be started where no display is; its forced messages then go unseen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(LoadResString(IDS_PRODUCT_UPDATER));
    CQtUpdaterUi ui;
    return RunUpdaterProgram(ui, QApplication::arguments().mid(1));
}
