#pragma once

#include <QString>

// The Windows Installer product query. The program asks whether a product (an earlier edition, by its
// product code) is installed. There is no Windows Installer on this system: the stand-in in place by
// default answers INSTALLSTATE_UNKNOWN for every product, which is what the query answers when the
// installer library is missing. Tests install a double (MsiLibraryDouble.h).

namespace MsiInstallState {
constexpr int INSTALLSTATE_UNKNOWN = -1;
constexpr int INSTALLSTATE_ADVERTISED = 1;
constexpr int INSTALLSTATE_ABSENT = 2;
constexpr int INSTALLSTATE_DEFAULT = 5; // installed for the current user or the machine
} // namespace MsiInstallState

class IMsiLibrary
{
public:
    virtual ~IMsiLibrary() = default;

    // The installer's state of the product, or INSTALLSTATE_UNKNOWN when it cannot be asked.
    virtual int QueryProductState(const QString &productCode) const = 0;
};

// The library in place.
IMsiLibrary &GetMsiLibrary();

// Installs library (not owned; nullptr restores the stand-in) and returns the one it replaces.
IMsiLibrary *InstallMsiLibrary(IMsiLibrary *library);
