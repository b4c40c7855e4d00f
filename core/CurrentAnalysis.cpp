/*
 * Gives callers one current analysis through a replaceable pointer. While nothing is installed, a
 * built-in object answers with no root and the lean defaults from the settings, so a caller gets a
 * usable reference either way.
 */
#include "core/CurrentAnalysis.h"

#include "core/SettingsStore.h"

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
ICurrentAnalysis *g_installed = nullptr;

} // namespace

ICurrentAnalysis &GetCurrentAnalysis()
{
    return g_installed ? *g_installed : g_noAnalysis;
}

// The object is not owned here and must outlive its installation. Installing the returned pointer
// again, null included, restores the earlier state.
ICurrentAnalysis *InstallCurrentAnalysis(ICurrentAnalysis *analysis)
{
    ICurrentAnalysis *previous = g_installed;
    g_installed = analysis;
    return previous;
}
