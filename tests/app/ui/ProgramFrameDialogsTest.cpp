#include "app/ui/ProgramFrameDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/WelcomeDlg.h"
#include "app/ui/MainFrame.h"
#include "app/ui/QtStartupUi.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

// File New from the menu, through the program's own dialogs: the welcome dialog (the first File New of
// a run), the disclaimer, then the new-analysis wizard; the new analysis is the one the workspace then shows.
TEST(ProgramFrameDialogs, FileNewMakesTheAnalysisTheWorkspaceShows)
{
    const CScopedSettingsStore settings;
    const CScopedScriptedPrompt prompt;
    CProgramServices services;
    CProgramFrameDialogs dialogs(services.GetDocuments());
    CShellAttachmentOpener opener;
    CQtStartupUi ui(services.GetDocuments(), dialogs, opener);
    services.SetStartupUi(&ui);
    CQuillestraApp app(services.Get());
    ui.SetApplication(&app);
    dialogs.SetApplication(&app);
    ASSERT_TRUE(ui.CreateMainWindow());
    ASSERT_TRUE(services.Get().documents->OpenEmptyDocument());
    CMainFrame *frame = ui.GetMainFrame();
    frame->show();
    ASSERT_TRUE(frame->IsPlaceholderShown());

    OnNextModal<CWelcomeDlg>([](CWelcomeDlg *welcome) {
        FindControl<QRadioButton>(welcome, CWelcomeDlg::IDC_NEW)->setChecked(true);
        OnNextModal<CDisclaimerDlg>([](CDisclaimerDlg *disclaimer) {
            AnswerNewAnalysisWizard(u"Press line"_s, true);
            FindControl<QAbstractButton>(disclaimer, CDisclaimerDlg::IDC_AGREE)->click();
        });
        welcome->accept();
    });
    dialogs.FileNew(frame);

    EXPECT_FALSE(frame->IsPlaceholderShown());
    const CQuillestraDoc *document = services.GetDocuments().GetDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetAnalysisInfo(), nullptr);
    EXPECT_EQ(document->GetAnalysisInfo()->GetName(), u"Press line"_s);
    const auto *view = frame->findChild<CQuillestraView *>(u"AnalysisView"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_TRUE(frame->windowTitle().contains(document->GetTitle()));
}
