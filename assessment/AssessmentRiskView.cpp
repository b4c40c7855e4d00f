// The Assess and Reduce Risk page's floating view of the analysis's risk scoring system: the picture
// the library keeps of the system, shown beside the grid.

#include "assessment/AssessmentPage.h"

#include "assessment/AssessStringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/RiskModelBase.h"
#include "library/LibraryPaths.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "ui/GdiPlusPreviewDlg.h"

namespace {

// Where the risk scoring system view was last left.
constexpr int SETTING_RSS_VIEW_X = 91;
constexpr int SETTING_RSS_VIEW_Y = 92;
// The view's picture of a system that brings none of its own.
constexpr int DEFAULT_RISK_SYSTEM_PICTURE = 1831;

} // namespace

void CAssessmentPage::CreateRiskScoringWindow()
{
    delete m_riskView;
    m_riskView = new CGdiPlusPreviewDlg(IDS_RISK_SYSTEM_VIEW, this);
    m_riskView->Create(SETTING_RSS_VIEW_X, SETTING_RSS_VIEW_Y);
}

void CAssessmentPage::RefreshRiskScoringWindow()
{
    if (!m_riskView)
        return;
    const CRiskModelBase *system = m_doc ? m_doc->GetRiskModel() : nullptr;
    QString picture = system ? GetRiskSystemPicturePath(system->GetName()) : QString();
    // An analysis made when its system had a former name shows the picture the library keeps under
    // the current name, as the library's copy of the system is found by it.
    if (const QString current = system ? SupersededRiskModelName(system->GetName()) : QString();
        picture.isEmpty() && !current.isEmpty())
        picture = GetRiskSystemPicturePath(current);
    if (picture.isEmpty())
        m_riskView->LoadFromResource(DEFAULT_RISK_SYSTEM_PICTURE);
    else
        m_riskView->LoadFromFile(picture);
}

bool CAssessmentPage::IsRiskScoringWindowVisible() const
{
    return m_riskView && m_riskView->isVisible();
}

bool CAssessmentPage::IsRiskScoringWindowShown() const
{
    return m_riskView && m_fillChecksum != 0;
}

void CAssessmentPage::ShowRiskScoringWindow(int mode)
{
    if (!m_riskView)
        return;
    // A picture let go of when the view was hidden comes back before it shows again.
    if (mode != 0 && !m_riskView->HasImage())
        RefreshRiskScoringWindow();
    m_riskView->Show(mode);
}
