#include "core/records/CurrentAnalysis.h"

#include "core/services/ServiceSlot.h"
#include "core/settings/SettingsStore.h"

namespace {

constexpr int SETTING_DEFAULT_LEAN_DATA_CONFIG = 73;
constexpr int SETTING_DEFAULT_LEAN_DISTANCE_UNITS = 74;

class CNoAnalysis final : public ICurrentAnalysis
{
public:
    const CQVInfo *GetAnalysisRoot() const override { return nullptr; }
    int GetLeanDataConfig() const override { return GetSettingsStore().GetNumber(SETTING_DEFAULT_LEAN_DATA_CONFIG); }
    int GetLeanDistanceUnits() const override
    {
        return GetSettingsStore().GetNumber(SETTING_DEFAULT_LEAN_DISTANCE_UNITS);
    }
};

CNoAnalysis g_noAnalysis;
constinit CServiceSlot<ICurrentAnalysis> g_slot(g_noAnalysis);

} // namespace

ICurrentAnalysis &GetCurrentAnalysis()
{
    return g_slot.Get();
}

ICurrentAnalysis *InstallCurrentAnalysis(ICurrentAnalysis *analysis)
{
    return g_slot.Install(analysis);
}
