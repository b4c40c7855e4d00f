#pragma once

#include <QString>

#include <array>
#include <memory>

#include "analysisinfo/InfoWizard.h"
#include "ui/HelpPropertySheet.h"

class CAnalysisInfo;
class CInfoTabApproach;
class CInfoTabCompany;
class CInfoTabForm;
class CInfoTabGeneral;
class CInfoTabLimits;
class CInfoTabNames;
class CInfoTabPage;
class CInfoTabSources;
class CQuillestraDoc;
class CWizardChecklistPage;
class CWizardRiskSystemPage;
class CWizardTemplatePage;
class QLabel;
class QPushButton;

// The documents the wizard works on: the open one, whose risk scoring system the wizard sets, and, on
// the Guide Me road, a template opened in its place.
class IWizardDocuments
{
public:
    virtual ~IWizardDocuments() = default;
    // The open document; null when there is none.
    virtual CQuillestraDoc *GetDocument() = 0;
    // Opens the template read-only as a new, untitled analysis, without recording it among the
    // recent files; the document, or null when it did not open.
    virtual CQuillestraDoc *OpenTemplate(const QString &path) = 0;
};

// What the wizard made: a new analysis for the caller to attach to the document, or (Guide Me) the
// analysis of the template document, already the document's; with the answers the caller needs
// once the document holds the analysis (the form, the approach).
struct SInfoWizardResult
{
    std::unique_ptr<CAnalysisInfo> root;
    CAnalysisInfo *templateRoot = nullptr;
    SInfoWizardState state;

    bool IsMade() const { return root || templateRoot; }
};

// The Information Wizard: the ten pages that ask for a new analysis, with "&Finish >>" beside Next
// (finishing from any page but the last) and a help button left of Back.
class CInfoWizard : public CHelpPropertySheet
{
    Q_OBJECT

public:
    static constexpr int IDC_FINISH_EARLY = 16384;
    static constexpr int IDC_HELP_BUTTON = 1176;
    static constexpr int IDC_PICTURE = 1063;
    static constexpr unsigned HELP_TOPIC = 147;

    explicit CInfoWizard(QWidget *parent = nullptr);
    ~CInfoWizard() override;

    // Builds the ten pages with their pictures; templates and forms come from the folders given.
    void BuildPages(const QString &templatesFolder, const QString &formsFolder);

    // Runs the wizard and makes the analysis of its answers; result receives the wizard's result, or 2
    // when no analysis results (cancelled, or the template did not open).
    SInfoWizardResult RunNewAnalysisWizard(int *result, IWizardDocuments &documents);

    // The pages' values as they stand (pages never shown keep their initial values).
    SInfoWizardState CollectState() const;

    // Called by the pages as they become active: the buttons of a page in the middle or of the last.
    void ShowFinishEarlyButton();
    void ShowLastPageButtons();
    // The wizard's way on from or back to page index: the page to go to (its template id), or -1.
    int OnPageNext(int index);
    int OnPageBack(int index);

    bool m_bGuided = false;
    bool m_bHazardBased = false;
    int m_nApplication = 2;

    CInfoTabGeneral *GetGeneralPage() const { return m_general; }

protected:
    void OnInitDialog() override;

private:
    void AddWizardButtons();
    void OnFinishEarly();
    // Shows a step's message and tells the template page's chosen template to the state.
    int TakeStep(const SWizardStep &step);
    // Shows page index's title in the caption and its side picture.
    void OnPageShown(int index);

    CInfoTabGeneral *m_general = nullptr;
    CWizardTemplatePage *m_template = nullptr;
    CInfoTabApproach *m_approach = nullptr;
    CInfoTabCompany *m_company = nullptr;
    CInfoTabNames *m_names = nullptr;
    CInfoTabLimits *m_limits = nullptr;
    CInfoTabSources *m_sources = nullptr;
    CWizardChecklistPage *m_checklist = nullptr;
    CWizardRiskSystemPage *m_riskSystem = nullptr;
    CInfoTabForm *m_form = nullptr;
    QPushButton *m_finishEarly = nullptr;
    QLabel *m_picture = nullptr;
    // The template chosen on the Structuring page, kept while the user moves on.
    QString m_templateName;
    QString m_templatePath;
};

// The side picture of wizard page index: ours, drawn for the page's subject.
QPixmap DrawWizardPicture(int index, const QSize &size);
