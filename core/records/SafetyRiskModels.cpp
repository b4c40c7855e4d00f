#include "core/records/SafetyRiskModels.h"
#include "core/services/ServiceSlot.h"

namespace {

class CNoSafetyRiskModels final : public ISafetyRiskModels
{
public:
    int LoadBuiltInSafetyRiskModel(int, bool) override { return 1; }
};

CNoSafetyRiskModels g_none;
constinit CServiceSlot<ISafetyRiskModels> g_slot(g_none);

} // namespace

ISafetyRiskModels &GetSafetyRiskModels()
{
    return g_slot.Get();
}

ISafetyRiskModels *InstallSafetyRiskModels(ISafetyRiskModels *provider)
{
    return g_slot.Install(provider);
}
