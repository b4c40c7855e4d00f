#pragma once

#include "workspace/AssessmentPageLink.h"
#include "workspace/SheetPage.h"

// A page of the analysis sheet that a sheet built without the page maker shows in place of the real
// one: it shows its notice, if any, and does nothing else.
class CStandInPage : public CSheetPage
{
    Q_OBJECT

public:
    CStandInPage(unsigned templateId, const QString &title, const QString &notice, CQuillestraPropertySheet &sheet);

    void OnDocumentChanged(CQuillestraDoc *document) override;
};

// The assessment page until it is built: no grid to filter and no row to locate, no risk scoring
// window to show.
class CStandInAssessmentPage final : public CStandInPage, public IAssessmentPage
{
    Q_OBJECT

public:
    explicit CStandInAssessmentPage(CQuillestraPropertySheet &sheet);

    void SetFilterCriterion(int code, const QString &value) override;
    void SetPendingCriterion(int code, const QString &value) override;
    void SetItemToLocate(CQVInfo *item) override;
    bool IsRiskScoringWindowVisible() const override { return false; }
    bool IsRiskScoringWindowShown() const override { return false; }
    void ShowRiskScoringWindow(int mode) override;
};
