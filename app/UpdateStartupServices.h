#pragma once

#include "app/StartupServices.h"
#include "update/PackageProcessor.h"
#include "update/PreUpdaterLauncher.h"

class CProductUpdater;

// The hand-over of an update package to the updater programs: the package chosen by hand (or named
// with "ApplyUpdate"), or the one the product updater downloaded with the values of its manifest, is
// checked and unpacked, confirmed by the user while the main window shows, and given to the
// pre-updater with Updater.ini. The caller ends the program once this succeeded.
class CUpdateStartupServices final : public IUpdateHandOver
{
public:
    CUpdateStartupServices();

    ServiceResult ApplyUpdate(const QString &package, const QString &updaterArgs, IPackageProcessUi *windows) override;

    // Where the pre-updater is started from now on (tests record the start); the real one when null.
    void SetLauncher(IPreUpdaterLauncher *launcher) { m_launcher = launcher ? launcher : &m_preUpdater; }

    // How this installation stands for an update: its folders, version and UpdateCfg.ini's permission.
    static SUpdateEnvironment MakeEnvironment(const CProductUpdater &updater);
    // The package to process: the one given, or the last download with the values of its manifest.
    static SPackageSource MakeSource(const CProductUpdater &updater, const QString &package);

private:
    CPreUpdaterLauncher m_preUpdater;
    IPreUpdaterLauncher *m_launcher;
};
