#pragma once

#include "ui/HelpPropertySheet.h"

class CAnalysisInfo;
class CInfoTabAttachments;
class CInfoTabCompany;
class CInfoTabGeneral;
class CInfoTabLimits;
class CInfoTabNames;
class CInfoTabRM;
class CInfoTabSources;
class CQuillestraDoc;
class CRiskModel;

// The "Analysis Properties" sheet: the information tabs of the open analysis, with a small help button
// beside OK. The driver copies the analysis into the tabs, runs the sheet and, on OK, writes the tabs
// back.
class CInfoTabSheet : public CHelpPropertySheet
{
public:
    static constexpr unsigned IDS_CAPTION = 129; // "Analysis Properties"
    static constexpr int IDC_HELP_BUTTON = 1176;
    static constexpr unsigned HELP_TOPIC = 143;
    // Start pages.
    static constexpr int GENERAL_PAGE = 0;
    static constexpr int RISK_SYSTEM_PAGE = 5;
    static constexpr int ATTACHMENTS_PAGE = 6;

    explicit CInfoTabSheet(QWidget *parent = nullptr, int startPage = 0);

    // Runs the sheet on analysis; IDOK (1) after the values were written back and the risk scoring
    // system applied (announced with mask 2 when it changed), else IDCANCEL (2) with nothing changed.
    int EditAnalysisInformation(CAnalysisInfo &analysis);

    // The help button, created once by the first tab that initialises.
    void AddHelpButton();

    // The document whose attachments the Attachments tab manages; without one the sheet has no such
    // tab. Photo attachments are listed only when hidePhotos is false (Shift held as the sheet opens).
    void SetAttachmentsDocument(CQuillestraDoc *document, bool hidePhotos);

    // The analysis's risk scoring system, which OK replaces by the Risk Scoring System tab's working
    // copy, and the library folder the tab lists; without a system the sheet has no such tab.
    void SetRiskSystem(CRiskModel *documentSystem, const QString &libraryFolder);

    // The pages the driver builds, for the tests and the pictures; null before the run.
    CInfoTabGeneral *GetGeneralTab() const { return m_general; }
    CInfoTabAttachments *GetAttachmentsTab() const { return m_attachments; }
    CInfoTabRM *GetRiskSystemTab() const { return m_riskSystem; }
    // Builds the tabs from analysis without running the sheet.
    void BuildTabs(const CAnalysisInfo &analysis);

protected:
    // The help button is there whichever tab the sheet opens on.
    void OnInitDialog() override;

private:
    CInfoTabGeneral *m_general = nullptr;
    CInfoTabCompany *m_company = nullptr;
    CInfoTabNames *m_names = nullptr;
    CInfoTabLimits *m_limits = nullptr;
    CInfoTabSources *m_sources = nullptr;
    CInfoTabRM *m_riskSystem = nullptr;
    CInfoTabAttachments *m_attachments = nullptr;
    CQuillestraDoc *m_document = nullptr;
    CRiskModel *m_documentSystem = nullptr;
    QString m_libraryFolder;
    bool m_hidePhotos = true;
};
