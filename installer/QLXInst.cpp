// The exports of the custom-action library: each takes the session of the running action, does its
// work on this system's settings, documents and programs, and returns 0 whatever happens, so that no
// action can fail an installation.

#include <memory>
#include <optional>

#include "installer/InstallerSettings.h"
#include "installer/LaunchProcess.h"
#include "installer/QLXInstActions.h"
#include "installer/SystemRandom.h"
#include "installer/XdgShellOpener.h"
#include "platform/msi/MsiSession.h"

#define QLXINST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename Action>
unsigned int Run(Action action)
{
    // Nothing may unwind into the installer, which knows no C++; a failure ends the action quietly
    // like every other failure of these actions.
    try {
        const std::optional<QString> root = InstallationRootFromEnvironment();
        if (!root)
            return 0;
        const std::unique_ptr<IRegistry> registry = OpenInstallerRegistry(*root);
        CXdgShellOpener opener;
        CQLXInstActions actions(*registry, opener, &LaunchProcess, &SystemRandom32);
        action(actions);
    } catch (...) {
    }
    return 0;
}

} // namespace

QLXINST_EXPORT unsigned int LaunchReadMe(MSIHANDLE hInstall)
{
    return Run([hInstall](CQLXInstActions &actions) { actions.LaunchReadMe(hInstall); });
}

QLXINST_EXPORT unsigned int LaunchProgram(MSIHANDLE hInstall)
{
    return Run([hInstall](CQLXInstActions &actions) { actions.LaunchProgram(hInstall); });
}

QLXINST_EXPORT unsigned int CreatePerInstallValue(MSIHANDLE hInstall)
{
    return Run([hInstall](CQLXInstActions &actions) { actions.CreatePerInstallValue(hInstall); });
}

QLXINST_EXPORT unsigned int CreatePerInstallValue_RB(MSIHANDLE)
{
    return Run([](CQLXInstActions &actions) { actions.CreatePerInstallValue_RB(); });
}

QLXINST_EXPORT unsigned int UpdateUIForReboot(MSIHANDLE hInstall)
{
    return Run([hInstall](CQLXInstActions &actions) { actions.UpdateUIForReboot(hInstall); });
}
