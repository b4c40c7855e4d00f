#include "app/ui/ProgramFrameDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/InfoWizardSheet.h"
#include "analysisinfo/NewAnalysisCreatedDlg.h"
#include "analysisinfo/WizardPages.h"
#include "app/AnalysisDocuments.h"
#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/WelcomeDlg.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "app/ui/QtStartupUi.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/docview/RecentFileList.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ObjectTreeCtrl.h"
#include "tests/support/QtPrinters.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The program's services and main window with its own dialogs, the placeholder shown.
struct SProgramWindow
{
    CProgramServices services;
    CProgramFrameDialogs dialogs{services.GetDocuments()};
    CShellAttachmentOpener opener;
    CQtStartupUi ui{services.GetDocuments(), dialogs, opener};
    std::unique_ptr<CQuillestraApp> app;

    bool Start()
    {
        // No automatic update check: File New goes straight to its dialogs.
        const int noUpdateChecks = 0;
        GetSettingsStore().SetValue(46, &noUpdateChecks, nullptr);
        services.SetStartupUi(&ui);
        app = std::make_unique<CQuillestraApp>(services.Get());
        ui.SetApplication(app.get());
        dialogs.SetApplication(app.get());
        if (!ui.CreateMainWindow() || !services.Get().documents->OpenEmptyDocument())
            return false;
        ui.GetMainFrame()->show();
        return true;
    }
};

} // namespace

// File New from the menu, through the program's own dialogs: the welcome dialog (the first File New of
// a run), the disclaimer, then the new-analysis wizard; the new analysis is the one the workspace then shows.
TEST(ProgramFrameDialogs, FileNewMakesTheAnalysisTheWorkspaceShows)
{
    const CScopedSettingsStore settings;
    const CScopedScriptedPrompt prompt;
    SProgramWindow program;
    ASSERT_TRUE(program.Start());
    CProgramServices &services = program.services;
    CProgramFrameDialogs &dialogs = program.dialogs;
    CMainFrame *frame = program.ui.GetMainFrame();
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
    // The keys are in the analysis tree, on the task the flow made, once the main window is active
    // again (offscreen nothing activates it after the dialogs).
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const QTreeView &tree = view->GetSheet().GetAnalysisPage().GetTree();
    EXPECT_TRUE(QTest::qWaitFor([&tree] { return tree.hasFocus(); }, 2000))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
}

// Guide Me: the wizard opens a template of the program folder, the analysis made from it is untitled
// and no recent file, and "New Analysis Created" names it and its template once it shows.
TEST(ProgramFrameDialogs, GuideMeMakesAnUntitledAnalysisFromATemplate)
{
    const CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Templates"_s));
    const QString templatePath = home.filePath(u"Templates/Assembly Cell.QLX"_s);
    ASSERT_TRUE(WriteProcessAnalysis(templatePath, u"Assembly cell"_s));
    const QByteArray previousHome = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&previousHome] {
        if (previousHome.isNull())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", previousHome);
    });

    SProgramWindow program;
    ASSERT_TRUE(program.Start());
    CProgramServices &services = program.services;
    CProgramFrameDialogs &dialogs = program.dialogs;
    CMainFrame *frame = program.ui.GetMainFrame();

    QStringList announced;
    int propertiesPage = -1;
    OnNextModal<CWelcomeDlg>([&announced, &propertiesPage](CWelcomeDlg *welcome) {
        FindControl<QRadioButton>(welcome, CWelcomeDlg::IDC_NEW)->setChecked(true);
        OnNextModal<CDisclaimerDlg>([&announced, &propertiesPage](CDisclaimerDlg *disclaimer) {
            OnNextModal<CInfoWizard>([&announced, &propertiesPage](CInfoWizard *wizard) {
                FindControl<QLineEdit>(wizard, CInfoTabGeneral::IDC_NAME)->setText(u"Cell 7"_s);
                FindControl<QAbstractButton>(wizard, CInfoTabGeneral::IDC_GUIDE_ME)->click();
                FindControl<QAbstractButton>(wizard, IDC_WIZARD_NEXT)->click();
                OnNextModal<CNewAnalysisCreatedDlg>([&announced, &propertiesPage](CNewAnalysisCreatedDlg *created) {
                    announced << FindControl<QLineEdit>(created, CNewAnalysisCreatedDlg::IDC_ANALYSIS_NAME)->text()
                              << FindControl<QLineEdit>(created, CNewAnalysisCreatedDlg::IDC_TEMPLATE_NAME)->text();
                    // Properties opens the analysis's properties sheet on its first tab.
                    OnNextModal<CHelpPropertySheet>([&propertiesPage](CHelpPropertySheet *sheet) {
                        if (dynamic_cast<CInfoTabSheet *>(sheet))
                            propertiesPage = sheet->GetActiveIndex();
                        sheet->reject();
                    });
                    FindControl<QAbstractButton>(created, CNewAnalysisCreatedDlg::IDC_PROPERTIES)->click();
                });
                FindControl<QAbstractButton>(wizard, CInfoWizard::IDC_FINISH_EARLY)->click();
            });
            FindControl<QAbstractButton>(disclaimer, CDisclaimerDlg::IDC_AGREE)->click();
        });
        welcome->accept();
    });
    dialogs.FileNew(frame);

    EXPECT_EQ(announced, QStringList({u"Cell 7"_s, u"Assembly Cell"_s}));
    EXPECT_EQ(propertiesPage, CInfoTabSheet::GENERAL_PAGE);
    EXPECT_TRUE(prompt->GetShown().isEmpty()) << "no question about the template file";
    EXPECT_FALSE(frame->IsPlaceholderShown());
    const CQuillestraDoc *document = services.GetDocuments().GetDocument();
    ASSERT_NE(document->GetAnalysisInfo(), nullptr);
    EXPECT_EQ(document->GetAnalysisInfo()->GetName(), u"Cell 7"_s);
    EXPECT_TRUE(document->GetAnalysisInfo()->IsProcess());
    EXPECT_EQ(document->GetTitle(), u"Untitled"_s);
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_FALSE(services.GetDocuments().GetDocManager().GetRecentFileList().GetPaths().contains(templatePath));
}

// An attachment the desktop would not open is named in the message as it is, markup included: the
// name comes from the analysis, not from the program.
TEST(ProgramFrameDialogs, AnAttachmentThatDoesNotOpenIsNamedAsPlainText)
{
    CMessageBoxPrompt boxes;
    IPromptService *previous = InstallPromptService(&boxes);
    const auto restore = qScopeGuard([previous] { InstallPromptService(previous); });
    const QString path = u"/tmp/attachments/<b>x</b>.pdf"_s;

    QString shown;
    Qt::TextFormat format = Qt::RichText;
    OnNextModal<QMessageBox>([&shown, &format](QMessageBox *box) {
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    // No help services are installed in this test: the stand-in opens nothing.
    CShellAttachmentOpener opener;
    EXPECT_FALSE(opener.Open(path));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, u"The attachment %1 could not be opened."_s.arg(path));
}

// A hazard-based analysis starts with its first sub-process, user and task made for it: File New from
// the menu shows it with that task selected, its hazards pane open.
TEST(ProgramFrameDialogs, HazardBasedNewAnalysisOpensOnItsTask)
{
    const CScopedSettingsStore settings;
    const CScopedScriptedPrompt prompt;
    SProgramWindow program;
    ASSERT_TRUE(program.Start());
    CMainFrame *frame = program.ui.GetMainFrame();

    OnNextModal<CWelcomeDlg>([](CWelcomeDlg *welcome) {
        FindControl<QRadioButton>(welcome, CWelcomeDlg::IDC_NEW)->setChecked(true);
        OnNextModal<CDisclaimerDlg>([](CDisclaimerDlg *disclaimer) {
            OnNextModal<CInfoWizard>([](CInfoWizard *wizard) {
                FindControl<QLineEdit>(wizard, CInfoTabGeneral::IDC_NAME)->setText(u"Press line"_s);
                FindControl<QAbstractButton>(wizard, CInfoTabGeneral::IDC_PROCESS)->click();
                FindControl<QAbstractButton>(wizard, IDC_WIZARD_NEXT)->click();
                FindControl<QAbstractButton>(wizard, CInfoTabApproach::IDC_HAZARD_BASED)->click();
                FindControl<QAbstractButton>(wizard, CInfoWizard::IDC_FINISH_EARLY)->click();
            });
            FindControl<QAbstractButton>(disclaimer, CDisclaimerDlg::IDC_AGREE)->click();
        });
        welcome->accept();
    });
    frame->UpdateCommands();
    frame->GetCommand(FrameCommands::NEW)->trigger();

    ASSERT_FALSE(frame->IsPlaceholderShown());
    const CAnalysisPropertyPage &page =
        frame->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().GetAnalysisPage();
    const CQVInfo *selected = page.GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->GetName(), u"Common Tasks"_s);
    EXPECT_EQ(selected->GetParent()->GetName(), u"All Users"_s);
    EXPECT_NE(dynamic_cast<CHazardsPane *>(page.GetDetailsPane()), nullptr);
}
