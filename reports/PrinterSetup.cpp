#include "reports/PrinterSetup.h"

#include "core/services/ServiceSlot.h"

namespace {

class CNoPrinters final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override { return std::nullopt; }
    bool PrinterExists(const QString &) override { return false; }
};

CNoPrinters g_noPrinters;
constinit CServiceSlot<IPrinterProvider> g_provider(g_noPrinters);
CPrinterState g_state;
constinit CServiceSlot<CPrinterState> g_stateSlot(g_state);

} // namespace

IPrinterProvider &GetPrinterProvider()
{
    return g_provider.Get();
}

IPrinterProvider *InstallPrinterProvider(IPrinterProvider *provider)
{
    return g_provider.Install(provider);
}

CPrinterState &GetPrinterState()
{
    return g_stateSlot.Get();
}

CPrinterState *InstallPrinterState(CPrinterState *state)
{
    return g_stateSlot.Install(state);
}
