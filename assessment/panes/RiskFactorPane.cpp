#include "assessment/panes/RiskFactorPane.h"

#include <algorithm>

#include <QPushButton>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/PaneControlTable.h"
#include "assessment/panes/RiskGridView.h"
#include "assessment/panes/RiskPaneParts.h"
#include "core/records/HazardInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const PaneControlEntry kPreRiskControls[] = {
    {CPreRiskPane::IDC_GRID, true, false, false, false, PaneEditKind::NONE},
};
const PaneControlEntry kPostRiskControls[] = {
    {CPostRiskPane::IDC_GRID, true, false, false, false, PaneEditKind::NONE},
};

} // namespace

CRiskFactorPane::CRiskFactorPane(
    int phase, unsigned templateId, int gridId, const QString &gridName, IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(templateId, owner, parent)
    , m_gridId(gridId)
    , m_grid(phase)
{
    m_view = new CRiskGridView(m_grid.Grid(), gridId, gridName, this);
    m_view->setEnabled(false);
    m_view->SetFit([this](int width, int height) { m_grid.FitToClient(width, height); });
    m_rss = AddRiskPaneButtons(*this, m_view);
    m_grid.SetChoiceHandler([this](int fieldCode, const QVariant &value) {
        if (ReportsEdits())
            SendEdit(fieldCode, value);
    });
}

void CRiskFactorPane::OnInitDialog()
{
    CDetailsPaneDlg::OnInitDialog();
    m_grid.Initialize(GetOwner().GetAssessmentGrid().GetRiskModel(), DesktopRiskGridColors(*this));
    m_view->ApplySizes();
    SetUpRssButton(m_rss);
}

CPaneControlTable CRiskFactorPane::GetControlTable() const
{
    return m_gridId == CPreRiskPane::IDC_GRID ? CPaneControlTable(kPreRiskControls)
                                              : CPaneControlTable(kPostRiskControls);
}

int CRiskFactorPane::GetPaneGroup() const
{
    return m_grid.GetPhase() == 1 ? PaneGroup::INITIAL_RISK : PaneGroup::FINAL_RISK;
}

void CRiskFactorPane::LoadFromItem(CHazardInfo *hazard)
{
    const CLoadingGuard loading(*this);
    m_item = hazard;
    const std::array<qint32, 3> none{-1, -1, -1};
    const std::array<qint32, 3> &levels = !hazard ? none
        : m_grid.GetPhase() == 1                  ? hazard->m_initialLevels
                                                  : hazard->m_finalLevels;
    if (std::all_of(levels.begin(), levels.end(), [](qint32 level) { return level < 0; }))
        m_grid.ClearMarks();
    else
        m_grid.SetLevels(levels[0], levels[1], levels[2]);
    m_view->Park();
}

void CRiskFactorPane::SetLevels(int level1, int level2, int level3)
{
    m_grid.SetLevels(level1, level2, level3);
    m_view->Park();
}

CPreRiskPane::CPreRiskPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CRiskFactorPane(1, IDD, IDC_GRID, u"PreRiskGrid"_s, owner, parent)
{
}

CPostRiskPane::CPostRiskPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CRiskFactorPane(2, IDD, IDC_GRID, u"PostRiskGrid"_s, owner, parent)
{
}
