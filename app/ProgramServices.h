#pragma once

#include "app/AnalysisDocuments.h"
#include "app/CompareStartupServices.h"
#include "app/DocumentServices.h"
#include "app/GridKitStartupServices.h"
#include "app/LibraryStartupServices.h"
#include "app/ReportStartupServices.h"
#include "app/RiskScoringStartupServices.h"
#include "app/SpellingStartupServices.h"
#include "app/StartupServices.h"
#include "app/UpdateStartupServices.h"
#include "riskscoring/BuiltInRiskModels.h"

// The program's modules, installed where the records and the document reach them for as long as the
// object lives. The program keeps it inside the Qt application object's lifetime and beyond
// CQuillestraApp; the open document is closed with it, before the active checklist is shut down.
class CProgramServices
{
public:
    CProgramServices();
    ~CProgramServices();
    CProgramServices(const CProgramServices &) = delete;
    CProgramServices &operator=(const CProgramServices &) = delete;

    SStartupServices Get();
    // The windows of the desktop program (not owned); the text rendering has none.
    void SetStartupUi(IStartupUi *ui) { m_ui = ui; }
    CAnalysisDocuments &GetDocuments() { return m_documents; }
    CUpdateStartupServices &GetUpdateHandOver() { return m_updates; }

private:
    CReportStartupServices m_reports;
    CGridKitStartupServices m_gridKit;
    CCompareStartupServices m_compareViewer;
    CBuiltInSafetyRiskModels m_safetyRiskModels;
    ISafetyRiskModels *m_previousSafetyRiskModels;
    CLibraryStartupServices m_library;
    CRiskScoringStartupServices m_riskSystems;
    CSpellingStartupServices m_spelling;
    CUpdateStartupServices m_updates;
    CDocumentServices m_documentServices;
    CScopedDocumentServices m_installDocumentServices;
    CAnalysisDocuments m_documents;
    IStartupUi *m_ui = nullptr;
};
