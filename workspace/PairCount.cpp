#include "workspace/PairCount.h"

#include "core/records/QVInfo.h"
#include "core/settings/SettingsStore.h"

namespace {
constexpr int SETTING_OVER_ANALYSIS_WARNING = 52;
constexpr int SETTING_OVER_ANALYSIS_COUNT = 53;
constexpr int SETTING_SPEEDING_ALERT = 54;
constexpr int SETTING_SPEEDING_COUNT = 55;
} // namespace

SAnalysisLimits LoadAnalysisLimits()
{
    CSettingsStore &settings = GetSettingsStore();
    SAnalysisLimits limits;
    limits.overAnalysisOn = settings.GetNumber(SETTING_OVER_ANALYSIS_WARNING) != 0;
    limits.overAnalysisAt = settings.GetNumber(SETTING_OVER_ANALYSIS_COUNT) + 1;
    limits.speedingOn = settings.GetNumber(SETTING_SPEEDING_ALERT) != 0;
    limits.speedingAt = settings.GetNumber(SETTING_SPEEDING_COUNT) + 1;
    return limits;
}

int CPairCount::Get(const CQVInfo &root, const CQVInfo &paneItem)
{
    if (m_count == -1)
        m_count = root.CountLeaves() - (paneItem.HasNoChildren() ? 1 : 0);
    return m_count;
}

SAnalysisAlerts CPairCount::Add(const CQVInfo &root, const CQVInfo &paneItem, int share, const SAnalysisLimits &limits)
{
    Get(root, paneItem);
    m_count += share;
    const bool severalChildren = paneItem.GetChildren().GetSize() > 1;
    SAnalysisAlerts alerts;
    alerts.overAnalysis = limits.overAnalysisOn && severalChildren && m_count == limits.overAnalysisAt;
    alerts.speeding = limits.speedingOn && severalChildren && m_count == limits.speedingAt;
    return alerts;
}

void CPairCount::Remove(const CQVInfo &root, const CQVInfo &paneItem, int leaves)
{
    Get(root, paneItem);
    m_count -= leaves;
}
