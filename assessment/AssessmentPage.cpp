#include "assessment/AssessmentPage.h"

#include <QVBoxLayout>

#include "assessment/AssessColumnRegistry.h"
#include "core/document/QuillestraDoc.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridView.h"

using namespace Qt::Literals::StringLiterals;

CAssessmentPage::CAssessmentPage(QWidget *parent)
    : QWidget(parent)
    , m_core(m_grid, &m_guide, GetAssessColumnRegistry())
{
    setProperty("id", IDD);
    setObjectName(u"AssessmentPage"_s);
    m_guideView = new CGridView(m_guide, this);
    m_guideView->setProperty("id", IDC_GUIDE_GRID);
    m_guideView->setObjectName(u"GuideGrid"_s);
    m_guideView->SetGuideStrip(true);
    m_gridView = new CGridView(m_grid, this);
    m_gridView->setProperty("id", IDC_ASSESSMENT_GRID);
    m_gridView->setObjectName(u"AssessmentGrid"_s);
    m_grid.SetListener(&m_core);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_guideView);
    layout->addWidget(m_gridView, 1);
}

CAssessmentPage::~CAssessmentPage()
{
    m_grid.SetListener(nullptr);
}

void CAssessmentPage::ResetView(CQuillestraDoc *doc)
{
    m_doc = doc;
    m_core.ClearCurrentRowIdentity();
    m_fillChecksum = 0;
    m_rebuildColumns = true;
}

bool CAssessmentPage::RefreshGrid(bool forceBuild, bool forceFill)
{
    if (forceBuild || m_rebuildColumns || m_fillChecksum == 0) {
        if (m_fillChecksum != 0)
            m_core.CaptureCurrentRowIdentity();
        m_fillChecksum = 0;
        m_core.SetSettings(SAssessGridSettings::Read(GetSettingsStore()));
        m_core.SetAnalysis(m_doc ? m_doc->GetAnalysisInfo() : nullptr, m_doc ? m_doc->GetRiskModel() : nullptr);
        m_core.BuildColumns();
        // The strip's own titles stand in its first row: its header row takes no room.
        m_guide.SetRowHeight(0, 0);
        m_guideView->setFixedHeight(m_guide.GetRowHeight(1) + m_guide.GetRowHeight(2) + 2 * m_guideView->frameWidth());
        m_rebuildColumns = false;
    }
    const quint32 checksum = m_doc ? m_doc->ComputeChecksum() : 0;
    if (!forceFill && checksum == m_fillChecksum && m_fillChecksum != 0)
        return false;
    m_core.CaptureCurrentRowIdentity();
    m_core.FillRows();
    m_fillChecksum = checksum == 0 ? 1 : checksum;
    m_gridView->setFocus();
    return true;
}
