#include "app/dialogs/FileNewDialogs.h"

#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/NewAnalysisDlg.h"
#include "app/dialogs/WelcomeDlg.h"
#include "core/services/ProgramFolder.h"

using namespace Qt::Literals::StringLiterals;

CFileNewDialogs::CFileNewDialogs(QWidget *mainWindow, CRecentFileList &recent)
    : m_mainWindow(mainWindow)
    , m_recent(recent)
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
    CNewAnalysisDlg dialog(m_mainWindow);
    return dialog.Run();
}
