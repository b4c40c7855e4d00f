#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "app/FileNewFlow.h"
#include "update/ui/QtPackageProcessUi.h"
#include "update/ui/QtProductUpdateWindows.h"

class CMainFrame;
class CQuillestraApp;
class IUpdateHandOver;
class QWidget;

// The product-update commands of the main window: Help > Check for Product Updates (the options
// dialog, a check now, a package chosen by hand), the download of an update found (posted to the main
// window and run when it gets there) and its hand-over to the updaters, after which the program ends.
// File New's automatic check uses the same options dialog and check.
class CProductUpdateCommands final : public IProductUpdates
{
public:
    // What the commands need of the main window and the application.
    struct SHost
    {
        QWidget *window = nullptr;
        std::function<bool()> isAnalysisOpen;
        // Closes the open analysis (offering to save it); the commands look again whether it is open.
        std::function<void()> closeAnalysis;
        std::function<bool()> isWindowVisible;
        // Posts the download of the update found to the main window.
        std::function<void()> postRunUpdate;
        // Ends the program once the updaters have the package.
        std::function<void()> exitProgram;
        IUpdateHandOver *handOver = nullptr;
        QString updaterArgs;
    };

    explicit CProductUpdateCommands(SHost host);
    // The commands of the program's main window, for the application.
    static std::unique_ptr<CProductUpdateCommands> ForFrame(CMainFrame &frame, CQuillestraApp &app);

    int RunUpdateOptions(bool fromMenu, QString &package) override;
    bool CheckForUpdate(bool reportUpToDate) override;

    // Check for Product Updates.
    void OnCheckForProductUpdates();
    // The posted download: the package, then its hand-over.
    void OnRunUpdate();
    // Brings the package of the update found; false when stopped or failed.
    bool DownloadUpdate();
    // Hands the package (empty: the downloaded one) to the updaters and ends the program.
    bool ApplyUpdate(const QString &package);

private:
    // With an analysis open, asks to close it; true when none is open afterwards.
    bool CloseAnalysisFirst();
    QString ChoosePackage() const;

    SHost m_host;
    CQtProductUpdateWindows m_windows;
    CQtPackageProcessUi m_processWindows;
};
