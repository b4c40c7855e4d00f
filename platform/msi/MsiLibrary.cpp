#include "platform/msi/MsiLibrary.h"

namespace {

class CUnavailableMsiLibrary final : public IMsiLibrary
{
public:
    int QueryProductState(const QString &) const override { return MsiInstallState::INSTALLSTATE_UNKNOWN; }
};

IMsiLibrary *g_library = nullptr;

} // namespace

IMsiLibrary &GetMsiLibrary()
{
    static CUnavailableMsiLibrary unavailable;
    return g_library ? *g_library : unavailable;
}

IMsiLibrary *InstallMsiLibrary(IMsiLibrary *library)
{
    IMsiLibrary *previous = g_library;
    g_library = library;
    return previous;
}
