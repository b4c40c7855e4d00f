#pragma once

#include <QString>

class IPackageQuery;

// Whether the product is installed and where, and which of the launcher's buttons that enables.

struct SInstallState
{
    bool installed = false;
    // Without one trailing separator; empty when nothing says where.
    QString installFolder;
};

// The package manager's answer; an installed package that names no folder takes ReadInstallDir's.
SInstallState ReadInstallState(IPackageQuery &packages);

// The "InstallDir" the installation recorded in the settings, the user's before the machine's; empty
// when neither holds one.
QString ReadInstallDir();

struct SInstallButtons
{
    bool install = true;
    bool run = false;
    bool uninstall = false;

    bool operator==(const SInstallButtons &) const = default;
};

// Enables Install, or Run and Uninstall, to match the installation. Installed: unless this is the first
// time and Uninstall is enabled already, Install goes off and Run and Uninstall on. Not installed: the
// first time, or while Uninstall is enabled, Install goes on and Run and Uninstall off. Returns whether
// anything changed.
bool RefreshInstallButtons(SInstallButtons &buttons, bool installed, bool firstTime);
