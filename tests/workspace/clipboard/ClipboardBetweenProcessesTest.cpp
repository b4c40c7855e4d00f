#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "library/DynamicChecklist.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ListCtrlOD.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ChecklistPane.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/clipboard/ItemClipboardBlock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the copying process leaves the clipboard's contents for the pasting one.
constexpr char PEER_OUTPUT[] = "QUILL_CLIPBOARD_PEER_OUTPUT";

// The view of one analysis in a window, as one running program shows it.
class ClipboardProcess : public WorkspaceTest
{
protected:
    ClipboardProcess()
    {
        window.resize(1000, 600);
        view = new CQuillestraView(&document, Checklist(), &window);
        window.setCentralWidget(view);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void Load(std::unique_ptr<CAnalysisInfo> root)
    {
        document.SetAnalysisInfo(std::move(root));
        view->OnDocumentChanged(&document);
    }
    CAnalysisPropertyPage &Page() { return view->GetSheet().GetAnalysisPage(); }
    void SelectInTree(const CQVInfo *item)
    {
        // A dialog closed offscreen leaves no window active: the user is back in this one.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item));
        Page().GetTree().setFocus();
    }
    // The machinery analysis with its task "Load parts" chosen in the tree; the task's hazards pane.
    CHazardsPane *ShowLoadPartsTask()
    {
        Load(MachineryAnalysis());
        loadParts = Page()
                        .GetRoot()
                        ->FindChildByName(u"Press"_s)
                        ->FindChildByName(u"Operator"_s)
                        ->FindChildByName(u"Load parts"_s);
        SelectInTree(loadParts);
        return dynamic_cast<CHazardsPane *>(Page().GetDetailsPane());
    }
    bool CommandEnabled(int id)
    {
        QAction action;
        return view->UpdateCommand(id, action) && action.isEnabled();
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
    CQVInfo *loadParts = nullptr;
};

// The first program: the machinery analysis, whose hazard "Shock" of the task "Load parts" is copied
// from the hazards pane with the Edit menu's Copy. It runs only when started by the test below, and
// leaves the clipboard's formats in the file that test names.
TEST_F(ClipboardProcess, CopiesAHazardForThePeer)
{
    const QString output = qEnvironmentVariable(PEER_OUTPUT);
    if (output.isEmpty())
        GTEST_SKIP() << "the first process of CopiedHazardPastesIntoAnotherProcess";
    auto *pane = ShowLoadPartsTask();
    ASSERT_TRUE(pane);
    CChecklistPane::SelectRow(
        FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
    auto *hazards = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
    ASSERT_TRUE(hazards);
    CChecklistPane::SelectRow(hazards, CChecklistPane::FindRow(hazards, u"Shock"_s));
    hazards->setFocus();
    // The hazard is the pane's item: Copy is offered, Cut (tree only) is not.
    EXPECT_TRUE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_COPY));
    EXPECT_FALSE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_CUT));
    ASSERT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_EDIT_COPY));

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(ItemClipboardFormat()));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out << data->data(ItemClipboardFormat()) << data->text();
}

// A hazard copied in one running program is pasted into another analysis open in a second one. Offscreen,
// each process has a clipboard of its own: the copying process hands the clipboard's contents over in a
// file, and this process puts them on its clipboard before pasting.
TEST_F(ClipboardProcess, CopiedHazardPastesIntoAnotherProcess)
{
    QTemporaryDir folder;
    const QString handover = folder.filePath(u"clipboard.bin"_s);
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PEER_OUTPUT), handover);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    peer.setProcessEnvironment(environment);
    peer.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ClipboardProcess.CopiesAHazardForThePeer"_s});
    ASSERT_TRUE(peer.waitForFinished(30000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString();
    QFile file(handover);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    QByteArray block;
    QString text;
    in >> block >> text;
    EXPECT_TRUE(text.contains(u"Shock"_s));
    auto *data = new QMimeData;
    data->setData(ItemClipboardFormat(), block);
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);

    // The other analysis: a product analysis whose operator has the task "Clean up".
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(u"Lathe"_s);
    CQVInfo *user = AddStored(*root, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    CQVInfo *clean = AddStored(*user, std::make_unique<CTaskInfo>(u"Clean up"_s, 0));
    Load(std::move(root));
    // A hazard goes under a task only.
    SelectInTree(user);
    EXPECT_FALSE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_PASTE));
    SelectInTree(clean);
    ASSERT_TRUE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_PASTE));
    ASSERT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_EDIT_PASTE));

    const auto *shock = AsHazard(clean->FindChildByName(u"Shock"_s));
    ASSERT_TRUE(shock);
    EXPECT_EQ(shock->m_category, u"Electrical"_s);
    // The task's pane shows the pasted hazard.
    auto *pane = dynamic_cast<CHazardsPane *>(Page().GetDetailsPane());
    ASSERT_TRUE(pane);
    CChecklistPane::SelectRow(
        FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
    auto *hazards = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
    ASSERT_TRUE(hazards);
    EXPECT_GE(CChecklistPane::FindRow(hazards, u"Shock"_s), 0);
    EXPECT_TRUE(Page().GetTree().hasFocus());
}

TEST_F(ClipboardProcess, CutFromTheTreeAndPasteBack)
{
    Load(MachineryAnalysis());
    CQVInfo *press = Page().GetRoot()->FindChildByName(u"Press"_s);
    CQVInfo *operatorUser = press->FindChildByName(u"Operator"_s);
    SelectInTree(operatorUser);
    ASSERT_TRUE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_CUT));
    view->OnCommand(CAnalysisPropertyPage::ID_EDIT_CUT);
    EXPECT_FALSE(press->FindChildByName(u"Operator"_s));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(u"Load parts"_s));

    // A user goes under a sub-process.
    SelectInTree(press);
    ASSERT_TRUE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_PASTE));
    view->OnCommand(CAnalysisPropertyPage::ID_EDIT_PASTE);
    CQVInfo *back = press->FindChildByName(u"Operator"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetChildren().GetSize(), 2);
    EXPECT_EQ(Page().GetSelectedItem(), back);
}

// A hazard deleted from this analysis only (its entry hidden here) and pasted back is the analysis's
// again: its pane lists it ticked, and the analysis no longer records it as deleted.
TEST_F(ClipboardProcess, AHazardPastedBackAfterItsDeletionShowsInItsPane)
{
    auto *pane = ShowLoadPartsTask();
    ASSERT_TRUE(pane);
    CQVInfo *task = loadParts;
    auto *categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
    auto *hazards = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
    ASSERT_TRUE(categories && hazards);
    CChecklistPane::SelectRow(categories, CChecklistPane::FindRow(categories, u"Electrical"_s));
    CChecklistPane::SelectRow(hazards, CChecklistPane::FindRow(hazards, u"Shock"_s));
    hazards->setFocus();
    ASSERT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_EDIT_COPY));
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CConfirmDeleteDlg *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no delete dialog";
            return;
        }
        FindControl<QRadioButton>(dialog, CConfirmDeleteDlg::IDC_ANALYSIS_ONLY)->setChecked(true);
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DELETE_HAZARD)->click();
    ASSERT_FALSE(task->FindChildByName(u"Shock"_s));
    ASSERT_LT(CChecklistPane::FindRow(hazards, u"Shock"_s), 0);

    SelectInTree(task);
    ASSERT_TRUE(CommandEnabled(CAnalysisPropertyPage::ID_EDIT_PASTE));
    view->OnCommand(CAnalysisPropertyPage::ID_EDIT_PASTE);
    ASSERT_TRUE(task->FindChildByName(u"Shock"_s));
    pane = dynamic_cast<CHazardsPane *>(Page().GetDetailsPane());
    ASSERT_TRUE(pane);
    categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
    CChecklistPane::SelectRow(categories, CChecklistPane::FindRow(categories, u"Electrical"_s));
    auto *checks = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    ASSERT_TRUE(checks);
    const int row = CChecklistPane::FindRow(checks, u"Shock"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(checks->GetCheck(row), CHECK_CHECKED);
    quint8 marked = 1;
    Checklist().GetSubItemFlags(2, u"Electrical"_s, u"Shock"_s, nullptr, &marked);
    EXPECT_EQ(marked, 0);
}

} // namespace
