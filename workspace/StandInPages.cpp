#include "workspace/StandInPages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "workspace/QuillestraPropertySheet.h"

namespace {
constexpr unsigned IDS_ASSESSMENT_LATER = 62401;
} // namespace

CStandInPage::CStandInPage(
    unsigned templateId, const QString &title, const QString &notice, CQuillestraPropertySheet &sheet)
    : CSheetPage(templateId, title, sheet)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(notice, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}

void CStandInPage::OnDocumentChanged(CQuillestraDoc *) { }

CStandInAssessmentPage::CStandInAssessmentPage(CQuillestraPropertySheet &sheet)
    : CStandInPage(CQuillestraPropertySheet::IDD_ASSESSMENT_PAGE,
        CQuillestraPropertySheet::PageCaption(1),
        LoadResString(IDS_ASSESSMENT_LATER),
        sheet)
{
}

void CStandInAssessmentPage::SetFilterCriterion(int, const QString &) { }

void CStandInAssessmentPage::SetPendingCriterion(int, const QString &) { }

void CStandInAssessmentPage::SetItemToLocate(CQVInfo *) { }

void CStandInAssessmentPage::ShowRiskScoringWindow(int) { }
