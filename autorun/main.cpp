// The installation medium's launcher: one picture window that installs, runs or removes the product and
// opens the medium's help, tutorial and documents.

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#include "autorun/AutoRunDlg.h"
#include "autorun/DpkgPackageQuery.h"
#include "autorun/LauncherActions.h"
#include "autorun/LauncherSystem.h"
#include "autorun/QtClickSound.h"
#include "autorun/SingleInstance.h"
#include "base/Exceptions.h"
#include "platform/shell/DesktopShellOpener.h"
#include "ui/MessageBoxPrompt.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString title = LauncherTitle();
    QCoreApplication::setApplicationName(title);

    CSingleInstance instance(title);
    // Comes before the services and the window are made, so a second launcher ends here with code
    // 0 and shows nothing.
    if (!instance.Start())
        return 0;

    CDesktopShellOpener opener;
    // The opener, the prompt and the click sound are locals of main installed by address, so they
    // are declared outside the try block and outlive the dialog that uses them.
    InstallShellOpener(&opener);
    CMessageBoxPrompt prompt(title);
    InstallPromptService(&prompt);
    CQtClickSound click(QUrl(QStringLiteral("qrc:/files/CLICK.wav")));
    InstallClickSound(&click);

    CDesktopLauncherSystem system;
    CDpkgPackageQuery packages;
    // The medium is the folder the launcher was started from.
    CLauncherActions actions(QCoreApplication::applicationDirPath(), system, packages);
    try {
        CAutoRunDlg dialog(actions);
        // With the dialog as context object, the connection ends when the dialog is destroyed, so
        // the captured reference is not used afterwards. showNormal also brings back a minimized
        // window, which raise alone would not.
        QObject::connect(&instance, &CSingleInstance::ActivationRequested, &dialog, [&dialog] {
            dialog.showNormal();
            dialog.raise();
            dialog.activateWindow();
        });
        dialog.exec();
    } catch (const CResourceException &missing) {
        std::fprintf(stderr, "The launcher's picture %s is missing.\n", qPrintable(missing.GetName()));
        return 1;
    }
    // Withdraws the pointers while the objects behind them still exist.
    InstallClickSound(nullptr);
    InstallPromptService(nullptr);
    InstallShellOpener(nullptr);
    return 0;
}
