#include "analysisinfo/HazardRemap.h"

#include <array>
#include <typeinfo>

#include "base/Prefetch.h"
#include "core/records/HazardInfo.h"
#include "core/records/QVChildArray.h"
#include "riskscoring/RiskModel.h"

namespace {

// The level counts of a system once, so that a large analysis asks the system nothing per hazard:
// before reduction by factor, after reduction by slot (0 where there is no factor).
struct SLevelCounts
{
    std::array<int, 3> before{0, 0, 0};
    std::array<int, 3> after{0, 0, 0};

    explicit SLevelCounts(const CRiskModel &system)
    {
        for (int k = 1; k <= 3; ++k) {
            before[k - 1] = std::max(0, system.GetInfo(10, 1, k, 0, nullptr));
            after[k - 1] = std::max(0, system.GetInfo(10, 2, k, 0, nullptr));
        }
    }
};

// Calls visit for every hazard under item. A large analysis has its hazards scattered over the heap:
// the next items are fetched ahead while one is worked on, and an item's kind is told by its exact
// class, which costs no walk through the class hierarchy.
template <typename Visit>
void VisitHazards(CQVInfo &item, const Visit &visit)
{
    constexpr int AHEAD = 4;
    CQVChildArray &children = item.GetChildren();
    const int count = children.GetSize();
    for (int p = 0; p < count; ++p) {
        if (p + AHEAD < count)
            PrefetchLine(children.GetAtPhysical(p + AHEAD));
        CQVInfo *child = children.GetAtPhysical(p);
        if (!child)
            continue;
        if (typeid(*child) == typeid(CHazardInfo))
            visit(static_cast<CHazardInfo &>(*child));
        if (!child->HasNoChildren())
            VisitHazards(*child, visit);
    }
}

qint32 Fitting(qint32 level, int count)
{
    return level >= 0 && level < count ? level : -1;
}

} // namespace

SAfterReductionSlots SAfterReductionSlots::Of(const CRiskModel &system)
{
    SAfterReductionSlots slots;
    for (int n = 1; n <= 3; ++n)
        slots.slot[n - 1] = std::max(0, system.GetInfo(24, 2, n, 0, nullptr));
    return slots;
}

void RemapHazardLevels(
    CQVInfo &root, const SAfterReductionSlots &oldSlots, const CRiskModel &newSystem, const QList<quint32> &mapping)
{
    const SAfterReductionSlots newSlots = SAfterReductionSlots::Of(newSystem);
    const SLevelCounts counts(newSystem);
    const int entries = std::min<int>(3, int(mapping.size()));
    VisitHazards(root, [&](CHazardInfo &hazard) {
        const std::array<qint32, 3> before = hazard.m_initialLevels;
        const std::array<qint32, 3> after = hazard.m_finalLevels;
        hazard.m_initialLevels = {-1, -1, -1};
        hazard.m_finalLevels = {-1, -1, -1};
        for (int i = 1; i <= entries; ++i) {
            const quint32 m = mapping.at(i - 1);
            if (m < 1 || m > 3)
                continue;
            hazard.m_initialLevels[i - 1] = Fitting(before[m - 1], counts.before[i - 1]);
            const int s = newSlots.slot[i - 1];
            const int t = oldSlots.slot[m - 1];
            if (s > 0 && s <= 3 && t > 0 && t <= 3)
                hazard.m_finalLevels[s - 1] = Fitting(after[t - 1], counts.after[s - 1]);
        }
    });
}

int ClearLevelsBeyondSystem(CQVInfo &root, const CRiskModel &system)
{
    const SLevelCounts counts(system);
    int cleared = 0;
    auto clear = [&cleared](qint32 &level, int count) {
        if (level != -1 && Fitting(level, count) == -1) {
            level = -1;
            ++cleared;
        }
    };
    VisitHazards(root, [&](CHazardInfo &hazard) {
        for (int k = 0; k < 3; ++k) {
            clear(hazard.m_initialLevels[k], counts.before[k]);
            clear(hazard.m_finalLevels[k], counts.after[k]);
        }
    });
    return cleared;
}

bool ApplyRiskScoringSystem(
    CQVInfo &root, CRiskModel &documentSystem, const CRiskModel &workingCopy, const QList<quint32> &mapping)
{
    if (!workingCopy.IsLoaded() || documentSystem.Compare(workingCopy, 0xFFFFFF) == 0)
        return false;
    const SAfterReductionSlots oldSlots = SAfterReductionSlots::Of(documentSystem);
    documentSystem.Copy(workingCopy);
    if (!mapping.isEmpty())
        RemapHazardLevels(root, oldSlots, documentSystem, mapping);
    else
        ClearLevelsBeyondSystem(root, documentSystem);
    return true;
}
