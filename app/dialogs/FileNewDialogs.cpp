/*
 * Runs the dialogs of File New over the main window and turns what they return into the types of
 * the flow. Each call builds a fresh dialog on the stack, so no dialog object outlives its call
 * and the returned values carry the outcome.
 */
#include "app/dialogs/FileNewDialogs.h"

#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/InfoWizardSheet.h"
#include "analysisinfo/NewAnalysisCreatedDlg.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/WelcomeDlg.h"
#include "core/services/ProgramFolder.h"

using namespace Qt::Literals::StringLiterals;

CFileNewDialogs::CFileNewDialogs(QWidget *mainWindow, CRecentFileList &recent, IWizardDocuments &documents)
    : m_mainWindow(mainWindow)
    , m_recent(recent)
    , m_documents(documents)
{
}

DisclaimerResult CFileNewDialogs::ShowDisclaimer()
{
    return CDisclaimerDlg::Run(m_mainWindow);
}

SWelcomeResult CFileNewDialogs::RunWelcome()
{
    CWelcomeDlg dialog(m_recent, GetProgramFile(u"Samples"_s), m_mainWindow);
    return dialog.Run();
}

SNewAnalysis CFileNewDialogs::RunNewAnalysis()
{
    CInfoWizard wizard(m_mainWindow);
    wizard.BuildPages(GetTemplatesFolder(), GetFormsFolder());
    // Starts as the value that means no analysis, so that outcome stands unless the wizard writes
    // another.
    int result = 2;
    SInfoWizardResult made = wizard.RunNewAnalysisWizard(&result, m_documents);
    SNewAnalysis analysis;
    if (result == 2 || !made.IsMade())
        return analysis;
    analysis.root = std::move(made.root);
    analysis.fromTemplate = made.templateRoot != nullptr;
    // The approach is read from the wizard itself, not from its result.
    analysis.hazardBased = wizard.m_bHazardBased;
    analysis.answers = std::move(made.state);
    return analysis;
}

bool CFileNewDialogs::RunNewAnalysisCreated(const QString &analysisName, const QString &templateName)
{
    CNewAnalysisCreatedDlg dialog(analysisName, templateName, m_mainWindow);
    return dialog.exec() == CNewAnalysisCreatedDlg::IDC_PROPERTIES;
}
