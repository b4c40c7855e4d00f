#pragma once

#include <QTabWidget>

#include <functional>

class CAnalysisPropertyPage;
class CDynamicChecklist;
class CQVInfo;
class CQuillestraDoc;
class CSheetPage;
class IAssessmentPage;
class QAction;
struct SPageSpellEnd;

// The four work pages of an analysis as tabs, and the switchboard between them: pages never call each
// other, every request that crosses pages goes through here. Page 0 identifies hazards, page 1 assesses
// them, pages 2 and 3 hold the control-system assessment and the alternative method.
class CQuillestraPropertySheet : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_ANALYSIS_PAGE = 130;
    static constexpr unsigned IDD_ASSESSMENT_PAGE = 131;
    static constexpr unsigned IDD_CSA_PAGE = 25846;
    static constexpr unsigned IDD_ALT_METHOD_PAGE = 25847;
    static constexpr int PAGE_COUNT = 4;

    // Makes page 1, 2 or 3 (page 1 must also be an IAssessmentPage); a missing factory or a null page
    // leaves that page empty.
    using PageFactory = std::function<CSheetPage *(int index, CQuillestraPropertySheet &sheet)>;

    CQuillestraPropertySheet(CDynamicChecklist &checklist, QWidget *parent = nullptr, const PageFactory &factory = {});
    ~CQuillestraPropertySheet() override;

    // The tab caption of page index, five blanks on each side of its name.
    static QString PageCaption(int index);

    CSheetPage *GetSheetPage(int index) const;
    CAnalysisPropertyPage &GetAnalysisPage() const { return *m_analysisPage; }
    int GetCurrentPageIndex() const { return m_current; }
    int GetPreviousPageIndex() const { return m_previous; }

    // Hands a newly loaded document to the four pages in page order.
    void OnDocumentChanged(CQuillestraDoc *document);
    // Called by each page as it becomes active.
    void RememberActivePage();
    void InvalidatePage(int index);
    // A filter criterion for page 1: at once while it is active, else on its activation.
    void PostToAssessmentPage(int code, const QString &value);
    void LocateInAssessment(CQVInfo *item);
    void ActivateCSAPage(const QString &name);
    void LocateInIdentifyPage(const QStringList &path, const QString &name, const QString &group);
    bool IsRiskScoringWindowVisible() const;
    bool IsRiskScoringWindowShown() const;
    void ShowRiskScoringWindow(int mode);
    // Shows page index, as the hazards pane's Next does after the last task (page 1); a page that
    // refuses its activation leaves the shown page as it was.
    void ShowPage(int index) { ActivatePage(index); }

    // The spelling check over all pages (Tools > Spelling): the page the user started it on, and the
    // requests that move it from page to page, each posted to its page once the page is shown.
    void SetSpellCheckOrigin(int index) { m_spellOrigin = index; }
    bool IsSpellCheckOrigin(int index) const { return m_spellOrigin == index; }
    // Page index checks its texts.
    void SpellCheckPage(int index);
    // Page index shows that the check is complete.
    void FinishSpellCheck(int index);
    // A page has checked its texts: the next page checks its own, or the check ends.
    void OnPageSpellChecked(CSheetPage &page, const SPageSpellEnd &end);

    // The main window's commands go to the active page first.
    bool OnCommand(int id);
    bool UpdateCommand(int id, QAction &action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IAssessmentPage *AssessmentPage() const;
    void ActivatePage(int index);
    void OnTabChanged(int index);
    // Shows page index and posts it the request; a page that refuses its activation takes none.
    void PostPageRequest(int index, int code);

    CAnalysisPropertyPage *m_analysisPage = nullptr;
    int m_current = -1;
    int m_previous = -1;
    int m_accepted = 0; // the tab whose page last accepted its activation
    bool m_reverting = false;
    int m_spellOrigin = -1;
};
