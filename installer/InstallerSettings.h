#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "core/settings/Registry.h"

// Where the custom actions find the program's settings. They work on the same two files the program
// reads (the user's and the machine-wide one), except while a package is installed into another root
// directory: there both files are the ones below that root, and nothing outside it is touched.

struct SInstallerSettingsFiles
{
    QString user;
    QString machine;
};

// The installation root dpkg names in DPKG_ROOT for its maintainer scripts: the empty text when it is
// not set or empty (the running system), nothing when it is not an absolute path of a folder.
std::optional<QString> InstallationRootFromEnvironment();

// The program's settings files, below root when root is not empty.
SInstallerSettingsFiles InstallerSettingsFiles(const QString &root);

// A registry over InstallerSettingsFiles(root).
std::unique_ptr<IRegistry> OpenInstallerRegistry(const QString &root);

// The product's key and the name of the value in which the program looks for the installer's
// identifier: where the program's settings store keeps it.
QString ProductKeyPath();
QString InstallIdValueName();

// Where the identifier goes: machine-wide when the installer's data is "1" (in any case), else in the
// user's settings.
RegistryRoot InstallIdRoot(const QString &customActionData);
