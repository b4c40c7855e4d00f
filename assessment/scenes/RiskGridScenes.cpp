// The pictures of the risk panes under the assessment grid: the risk factor panes before and after
// reduction for a two- and a three-factor system, the safeguard pane in each of its layouts, and the
// floating risk scoring system view.

#include <algorithm>
#include <array>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessStringIds.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/panes/RiskFactorPane.h"
#include "assessment/panes/SafeguardPane.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "scenes/SceneRegistry.h"
#include "ui/GdiPlusPreviewDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A pane's size under the grid (337 x 130 dialog units in the DejaVu Sans of the scenes).
constexpr QSize PANE_SIZE(600, 250);
// Built-in systems: two factors in a level table, three in combinations (the first robotics system),
// the three-factor category system.
constexpr unsigned TWO_FACTOR_SYSTEM = 281;
constexpr unsigned THREE_FACTOR_SYSTEM = 278;
constexpr unsigned CATEGORY_SYSTEM = 277;

// What a pane asks of its page, over a grid that holds the system and no analysis.
class CSceneOwner final : public IDetailsPaneOwner
{
public:
    explicit CSceneOwner(unsigned resource)
        : m_assess(m_grid, nullptr, m_registry)
    {
        m_loaded = LoadRiskModelResource(m_system, resource, u"System %1"_s.arg(resource));
        m_assess.SetAnalysis(nullptr, &m_system);
    }
    ~CSceneOwner() override { m_grid.SetListener(nullptr); }

    bool IsLoaded() const { return m_loaded; }
    bool SetCellValue(int, int, const QVariant &, int, int) override { return true; }
    void PostRequest(int, int) override { }
    void MoveCurrentCell(int) override { }
    void ShowRiskScoringWindow(int) override { }
    CAssessmentGrid &GetAssessmentGrid() override { return m_assess; }

private:
    CRiskModel m_system;
    bool m_loaded = false;
    CAssessColumnRegistry m_registry;
    CGridCore m_grid;
    CAssessmentGrid m_assess;
};

// The panes of a hazard scored with the given levels before reduction and one level of factor 1
// lower after.
QImage RenderFactorPanes(unsigned resource, const std::array<qint32, 3> &levels)
{
    CSceneOwner owner(resource);
    if (!owner.IsLoaded())
        return {};
    CHazardInfo shown;
    shown.m_initialLevels = levels;
    shown.m_finalLevels = {std::max(levels[0] - 1, 0), levels[1], levels[2]};
    CPreRiskPane before(owner);
    CPostRiskPane after(owner);
    before.EnsureInitialized();
    after.EnsureInitialized();
    for (CRiskFactorPane *pane : {static_cast<CRiskFactorPane *>(&before), static_cast<CRiskFactorPane *>(&after)}) {
        pane->EnableControls(true);
        pane->LoadFromItem(&shown);
    }
    const QImage first = GrabWidget(before, PANE_SIZE);
    const QImage second = GrabWidget(after, PANE_SIZE);
    return ComposeRow({{u"Before risk reduction"_s, first}, {u"After risk reduction"_s, second}});
}

QImage RenderSafeguardPane(unsigned resource, int level)
{
    CSceneOwner owner(resource);
    if (!owner.IsLoaded())
        return {};
    CSafeguardPane pane(1, owner);
    pane.EnsureInitialized();
    pane.EnableControls(true);
    pane.SetLevel(level);
    return GrabWidget(pane, PANE_SIZE);
}

QImage RenderRiskSystemView(const SSceneContext &)
{
    CGdiPlusPreviewDlg view(IDS_RISK_SYSTEM_VIEW, nullptr);
    view.LoadFromResource(1831);
    return GrabWidget(view, view.size());
}

void RegisterRiskGridScenes(CSceneRegistry &registry)
{
    registry.Add(u"risk-factor-panes-two-factors"_s, [](const SSceneContext &) {
        return RenderFactorPanes(TWO_FACTOR_SYSTEM, {2, 1, -1});
    });
    registry.Add(u"risk-factor-panes-three-factors"_s, [](const SSceneContext &) {
        return RenderFactorPanes(THREE_FACTOR_SYSTEM, {1, 1, 0});
    });
    registry.Add(u"safeguard-pane-descriptions"_s,
        [](const SSceneContext &) { return RenderSafeguardPane(TWO_FACTOR_SYSTEM, 1); });
    registry.Add(
        u"safeguard-pane-category"_s, [](const SSceneContext &) { return RenderSafeguardPane(CATEGORY_SYSTEM, 3); });
    registry.Add(u"safeguard-pane-robotics"_s,
        [](const SSceneContext &) { return RenderSafeguardPane(THREE_FACTOR_SYSTEM, 2); });
    registry.Add(u"risk-scoring-system-view"_s, RenderRiskSystemView);
}

const CSceneRegistration registration(&RegisterRiskGridScenes);

} // namespace
