/*
 * Compares the records that describe a report request and tests risk levels against a range. The
 * equality operators decide whether two requests mean the same report, which is what job reuse
 * rests on. Settings are compared field by field, while filters are compared only in the parts
 * their flags switch on.
 */
#include "reports/ReportRecords.h"

#include <algorithm>

// A new setting that affects the output must be added here, or requests differing only in it
// compare equal.
bool CReportSettings::operator==(const CReportSettings &other) const
{
    return m_headerLeft == other.m_headerLeft && m_headerMid == other.m_headerMid
        && m_headerRight == other.m_headerRight && m_footerLeft == other.m_footerLeft
        && m_footerMid == other.m_footerMid && m_footerRight == other.m_footerRight && m_company == other.m_company
        && m_location == other.m_location && m_productIdentifier == other.m_productIdentifier
        && m_preliminary == other.m_preliminary && m_detailed == other.m_detailed && m_targeted == other.m_targeted
        && m_alternativeMethod == other.m_alternativeMethod && m_unspecifiedItemText == other.m_unspecifiedItemText
        && m_sortMode == other.m_sortMode && m_colorOption == other.m_colorOption;
}

bool CReportFilter::operator==(const CReportFilter &other) const
{
    // The flags must match first, so that below one set of flags speaks for both filters.
    if (m_flags != other.m_flags)
        return false;
    const unsigned f = m_flags;
    // A part counts as equal when none of its flags is set. Without TASKS, two filters with
    // different task lists are still equal, because the lists are not in use.
    auto same = [f](unsigned flags, const auto &a, const auto &b) { return !(f & flags) || a == b; };
    return same(USERS, m_users, other.m_users) && same(TASKS, m_tasks, other.m_tasks)
        && same(TASKS, m_altMethodTasksOnly, other.m_altMethodTasksOnly)
        && same(RISK_MODELS, m_riskModels, other.m_riskModels) && same(STATUSES, m_statuses, other.m_statuses)
        && same(SECTIONS, m_sections, other.m_sections) && same(INITIAL_RISK, m_initialRisk, other.m_initialRisk)
        && same(INITIAL_RISK | FINAL_RISK, m_finalRisk, other.m_finalRisk)
        && same(ANALYSIS_TYPES, m_analysisTypes, other.m_analysisTypes)
        && same(HAZARD_CATEGORIES, m_hazardCategories, other.m_hazardCategories)
        && same(PERSONS, m_persons, other.m_persons)
        && same(CONTROL_SYSTEMS | CONTROL_SYSTEM_NAMES, m_controlSystems, other.m_controlSystems)
        && same(HAZARDS, m_hazardFilterCategories, other.m_hazardFilterCategories)
        && same(HAZARDS, m_hazardFilterNames, other.m_hazardFilterNames)
        && same(ANALYSIS_KINDS, m_analysisKinds, other.m_analysisKinds);
}

// An empty range passes every level and a single value passes only that level. Two values are
// inclusive limits in either order: 3 and 1 pass levels 1, 2 and 3. Values after the second are
// not read.
bool RiskRangePasses(const QList<unsigned> &range, int levelIndex)
{
    if (range.isEmpty())
        return true;
    if (range.size() == 1)
        return levelIndex == int(range[0]);
    const int low = int(std::min(range[0], range[1]));
    const int high = int(std::max(range[0], range[1]));
    return levelIndex >= low && levelIndex <= high;
}
