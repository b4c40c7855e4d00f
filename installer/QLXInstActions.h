#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "core/settings/Registry.h"
#include "platform/msi/MsiSession.h"

class IShellOpener;

// The installer's custom actions: open the read-me and start the program at the end of an
// installation, record the per-installation identifier that the program compares with each user's
// copy to recognise its first run after an installation (and remove it when the installation rolls
// back), and withdraw the offer to start the program while a reboot is pending.
//
// No action fails: a property that cannot be read, a missing file, a key that does not open or a
// process that does not start ends the action quietly, with nothing shown.
class CQLXInstActions final
{
public:
    // Starts a program in a working folder; true when it started.
    using ProcessLauncher = std::function<bool(const QString &program, const QString &workingFolder)>;
    // A fresh 32-bit random number, or nothing when none can be had.
    using RandomSource = std::function<std::optional<quint32>()>;

    CQLXInstActions(IRegistry &registry, IShellOpener &opener, ProcessLauncher launch, RandomSource random);

    // Opens HELPDIR's "pdfs/ReadMe.pdf" when it exists.
    void LaunchReadMe(MSIHANDLE session);
    // Starts INSTALLDIR's program file in INSTALLDIR when it exists.
    void LaunchProgram(MSIHANDLE session);
    // Replaces InstallId with a new random value: machine-wide when CustomActionData is "1", else in
    // the user's settings. The product's key is opened there, never created.
    void CreatePerInstallValue(MSIHANDLE session);
    // The rollback of CreatePerInstallValue.
    void CreatePerInstallValue_RB();
    // Clears SHOWLAUNCHPROGRAM and LAUNCHPROGRAM when the installer reports a pending reboot.
    void UpdateUIForReboot(MSIHANDLE session);

    // Deletes InstallId under the product's key machine-wide and then in the user's settings, each
    // only where the key exists.
    void DeleteInstallIdValues();

private:
    IRegistry &m_registry;
    IShellOpener &m_opener;
    ProcessLauncher m_launch;
    RandomSource m_random;
    QString m_productKey;
    QString m_valueName;
};
