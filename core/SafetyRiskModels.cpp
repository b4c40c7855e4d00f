/*
 * Keeps one replaceable provider of safety risk models; while none is installed, a fallback
 * answers every load request with 1.
 */
#include "core/SafetyRiskModels.h"

namespace {

class CNoSafetyRiskModels final : public ISafetyRiskModels
{
public:
    int LoadBuiltInSafetyRiskModel(int, bool) override { return 1; }
};

CNoSafetyRiskModels g_none;
ISafetyRiskModels *g_installed = nullptr;

} // namespace

ISafetyRiskModels &GetSafetyRiskModels()
{
    return g_installed ? *g_installed : g_none;
}

// Null brings the fallback back; the provider is not owned here.
ISafetyRiskModels *InstallSafetyRiskModels(ISafetyRiskModels *provider)
{
    ISafetyRiskModels *previous = g_installed;
    g_installed = provider;
    return previous;
}
