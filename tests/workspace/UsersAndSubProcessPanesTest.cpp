/*
 * Drives the panes that list users and sub-processes through their real controls: buttons, check
 * lists, label editors and modal dialogs. A test stores its settings, loads an analysis into the
 * document and view, selects a tree node and then takes the pane shown for it, in that order. What
 * the pane did is read from the list rows, the record tree, the checklist, the settings store and
 * the prompts collected by Shown(). Dialogs run modally inside the click that opens them, so the
 * code that fills them in is set up before that click.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/document/QuillestraDoc.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ItemForm.h"
#include "library/ui/ItemLeanDlg.h"
#include "library/ui/ItemLeanTabs.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/GuidanceDialogs.h"
#include "workspace/ListLabelEdit.h"
#include "workspace/QuillestraView.h"
#include "workspace/SubProcessPane.h"
#include "workspace/TaskUsersPane.h"
#include "workspace/UserTasksPane.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings are stored and read back by these numbers.
constexpr int SETTING_LAST_VIEW = 59;
constexpr int SETTING_DELAY_INFO_ALERT = 75;
constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int SETTING_LEAN_NOTICE = 78;

// Shows a real view in a visible window. The window has to be shown because a test asks whether
// controls are visible, which Qt answers with false while a parent is hidden.
class UsersAndSubProcessPanes : public WorkspaceTest
{
protected:
    UsersAndSubProcessPanes()
    {
        window.resize(900, 600);
        view = new CQuillestraView(&document, Checklist(), &window);
        window.setCentralWidget(view);
        window.show();
    }

    // Takes ownership of the analysis and hands it to the document, then tells the view directly.
    // The records keep their addresses through the move, so a pointer taken from root before the
    // call still points to the same record afterwards.
    void Load(std::unique_ptr<CAnalysisInfo> root)
    {
        document.SetAnalysisInfo(std::move(root));
        view->OnDocumentChanged(&document);
    }
    CAnalysisPropertyPage &Page() { return view->GetSheet().GetAnalysisPage(); }
    CQVInfo &Root() { return *Page().GetRoot(); }
    void Select(CQVInfo *item) { Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item)); }
    // The details pane follows the tree selection, so call this after Select. It returns null if
    // the pane shown is of another type, which is why the callers assert on the result.
    template <typename T>
    T *Pane()
    {
        return dynamic_cast<T *>(Page().GetDetailsPane());
    }
    // Only stores the value and notifies nobody, so a test sets a number before it loads and
    // selects, or tells the pane itself afterwards.
    void SetNumber(int id, int value) { m_settings.Store().SetValue(id, &value, nullptr); }
    // The rows as "name" or "name ticked".
    static QStringList Rows(const CCheckListCtrl *list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + (list->GetCheck(row) == CHECK_CHECKED ? u" ticked"_s : QString());
        return rows;
    }
    // Selects the entry and ticks or unticks it as the Space key does.
    static void Toggle(CStepPane *pane, CCheckListCtrl *list, const QString &name)
    {
        // The row must be selected first, since Space acts on the current one. The key reverses
        // whatever state the row has: on a ticked entry a first call unticks it and a second ticks
        // it again.
        pane->SelectEntry(name, QString());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
    }

    CQuillestraDoc document;
    // Members are destroyed in reverse order: the window goes first and deletes the view, its
    // central widget, while the document the view was given still exists.
    QMainWindow window;
    CQuillestraView *view = nullptr;
};

} // namespace

TEST_F(UsersAndSubProcessPanes, AUserAddedToAProductGetsTheDefaultTasks)
{
    // A product has no sub-processes: its users hang directly below the root, so selecting the
    // root shows the users pane.
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetName(u"Press brake"_s);
    product->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    Load(std::move(product));
    Select(&Root());
    auto *pane = Pane<CTaskUsersPane>();
    ASSERT_NE(pane, nullptr);
    auto *title = FindControl<QLabel>(pane, CTaskUsersPane::IDC_TITLE);
    EXPECT_EQ(title->text(), u"Select all the users of this product:"_s);
    auto *list = FindControl<CCheckListCtrl>(pane, CTaskUsersPane::IDC_USERS);
    // Watches the model for the rest of the test and aborts at the first inconsistent signal or
    // index, so the rows added below are checked as they arrive.
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Rows(list), (QStringList{u"Operator"_s, u"Maintenance|Technician"_s}));

    // Has to be set up before the click on Add, because the click does not return until the dialog
    // has closed.
    OnNextModal<CAddEditItemDlg>([](CAddEditItemDlg *dialog) {
        FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(u"Welder"_s);
        FindControl<QRadioButton>(dialog, ItemFormIds::IDC_ADD_TO_ANALYSIS)->click();
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CTaskUsersPane::IDC_ADD)->click();
    EXPECT_EQ(Rows(list), (QStringList{u"Operator"_s, u"Maintenance|Technician"_s, u"Welder ticked"_s}));
    CQVInfo *welder = Root().FindChildByName(u"Welder"_s);
    ASSERT_NE(dynamic_cast<CUserInfo *>(welder), nullptr);
    // Only the low byte of the state is compared; the mask drops the higher bits.
    EXPECT_EQ(welder->GetState() & 0xFF, 1) << "kept for this analysis only";

    Select(welder);
    auto *tasksPane = Pane<CUserTasksPane>();
    ASSERT_NE(tasksPane, nullptr);
    // The new user has no task records yet, so the default tasks are offered without a tick.
    EXPECT_EQ(Rows(FindControl<CCheckListCtrl>(tasksPane, CUserTasksPane::IDC_TASKS)),
        (QStringList{u"Start up"_s, u"Clean"_s}));
}

TEST_F(UsersAndSubProcessPanes, RenamingAUserRenamesItInEverySubProcess)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    // The spelling differs from "Operator" by case only, so the rename must reach this record as
    // the same user, although it is made from the pane of another sub-process.
    CQVInfo *conveyorOperator =
        AddStored(*root->FindChildByName(u"Conveyor"_s), std::make_unique<CUserInfo>(u"OPERATOR"_s, 0));
    Load(std::move(root));
    CQVInfo *press = Root().FindChildByName(u"Press"_s);
    Select(press);
    auto *pane = Pane<CTaskUsersPane>();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(FindControl<QLabel>(pane, CTaskUsersPane::IDC_TITLE)->text(),
        u"Select all the users of this machine / equipment / system:"_s);
    auto *list = FindControl<CCheckListCtrl>(pane, CTaskUsersPane::IDC_USERS);
    EXPECT_EQ(Rows(list), (QStringList{u"Operator ticked"_s, u"Maintenance|Technician ticked"_s}));

    // Edit works on the selected entry, so the row is chosen before the button is pressed.
    pane->SelectEntry(u"Operator"_s, QString());
    OnNextModal<CEditItemDlg>([](CEditItemDlg *dialog) {
        FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(u"Press operator"_s);
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CTaskUsersPane::IDC_EDIT)->click();

    EXPECT_EQ(Rows(list), (QStringList{u"Press operator ticked"_s, u"Maintenance|Technician ticked"_s}));
    EXPECT_EQ(conveyorOperator->GetName(), u"Press operator"_s);
    CQVInfo *user = press->FindChildByName(u"Press operator"_s);
    ASSERT_NE(user, nullptr);
    // The tree must show the new name too. Only the end of the text is compared, so anything the
    // model puts before the name does not matter.
    EXPECT_EQ(Page().GetModel().IndexOf(user).data().toString().endsWith(u"Press operator"_s), true);
    // The tasks of a user are kept in a list found through the user's name; after the rename the
    // new name must still lead to an existing list.
    const QString taskList = CTickSync::TaskListOf(Checklist(), u"Press operator"_s);
    EXPECT_GE(Checklist().FindItem(ChecklistLists::TASKS, taskList), 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();
}

TEST_F(UsersAndSubProcessPanes, TheSubProcessListShowsTypesDetailsAndTheViewsLeanAnalysisAllows)
{
    // The first case stores the list view but expects the details view: with lean analysis off the
    // stored choice is ignored and the view box is hidden. With it on, the stored view is used.
    const struct
    {
        const char *label;
        int lean, storedView;
        bool viewChoice;
        int view;
    } cases[] = {
        {"lean off", 0, CSubProcessPane::VIEW_LIST, false, CSubProcessPane::VIEW_DETAILS},
        {"lean on, list", 1, CSubProcessPane::VIEW_LIST, true, CSubProcessPane::VIEW_LIST},
        {"lean on, lean view", 1, 2, true, CSubProcessPane::VIEW_LEAN},
    };
    // The lean notice is another test's subject.
    SetNumber(SETTING_LEAN_NOTICE, 0);
    for (const auto &c : cases) {
        // Both numbers are stored before the analysis is loaded and the root selected, so the pane
        // shown afterwards starts with them.
        SetNumber(SETTING_LEAN_ENABLED, c.lean);
        SetNumber(SETTING_LAST_VIEW, c.storedView);
        std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
        root->FindChildByName(u"Press"_s)->SetName(u"PRESS"_s);
        Load(std::move(root));
        Select(&Root());
        auto *pane = Pane<CSubProcessPane>();
        ASSERT_NE(pane, nullptr) << c.label;
        auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // "PRESS" ticks "Press"; "Mixer" joined the checklist for this analysis when it was loaded.
        EXPECT_EQ(Rows(list), (QStringList{u"Press ticked"_s, u"Conveyor ticked"_s, u"Mixer ticked"_s})) << c.label;
        EXPECT_EQ(list->GetItemText(0, CSubProcessPane::COLUMN_TYPE), u"Operations"_s);
        EXPECT_EQ(list->GetItemText(0, CSubProcessPane::COLUMN_DETAILS), u"Cell 4, line 2"_s);
        EXPECT_EQ(list->GetItemImage(0), 7);
        EXPECT_EQ(list->GetItemImage(1), 6);

        EXPECT_EQ(FindControl<QComboBox>(pane, CSubProcessPane::IDC_VIEW)->isVisible(), c.viewChoice) << c.label;
        // The box holds its three views even while it is hidden.
        EXPECT_EQ(FindControl<QComboBox>(pane, CSubProcessPane::IDC_VIEW)->count(), 3);
        EXPECT_EQ(pane->GetView(), c.view) << c.label;
        // The list view hides the header and the details column. The value and completion columns
        // appear in the lean view only, so the details view shows neither of them.
        const bool listView = c.view == CSubProcessPane::VIEW_LIST;
        EXPECT_EQ(list->isHeaderHidden(), listView) << c.label;
        EXPECT_EQ(list->isColumnHidden(CSubProcessPane::COLUMN_DETAILS), listView) << c.label;
        EXPECT_EQ(list->isColumnHidden(CSubProcessPane::COLUMN_VALUE1), c.view != CSubProcessPane::VIEW_LEAN)
            << c.label;
        EXPECT_EQ(list->isColumnHidden(CSubProcessPane::COLUMN_COMPLETION), c.view != CSubProcessPane::VIEW_LEAN)
            << c.label;
    }

    // Choosing a view keeps it for the next time.
    auto *combo = FindControl<QComboBox>(Pane<CSubProcessPane>(), CSubProcessPane::IDC_VIEW);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is sent by hand. The last case stored 2, so reading VIEW_LIST back shows
    // that the choice was written.
    combo->setCurrentIndex(CSubProcessPane::VIEW_LIST);
    Q_EMIT combo->activated(CSubProcessPane::VIEW_LIST);
    EXPECT_EQ(m_settings.Store().GetNumber(SETTING_LAST_VIEW), CSubProcessPane::VIEW_LIST);
    EXPECT_EQ(Pane<CSubProcessPane>()->GetView(), CSubProcessPane::VIEW_LIST);
}

TEST_F(UsersAndSubProcessPanes, UntickingASubProcessWithUsersAsksAndNoKeepsIt)
{
    Load(MachineryAnalysis());
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);

    // Press starts ticked and has users, so the Space key asks. With No, the tick must stay in
    // step with the record: row 0 remains checked and Press remains in the tree.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Toggle(pane, list, u"Press"_s);
    EXPECT_EQ(list->GetCheck(0), CHECK_CHECKED);
    EXPECT_NE(Root().FindChildByName(u"Press"_s), nullptr);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).contains(u"'Press'"_s)) << Shown().at(0).toStdString();

    // Without users nothing is asked.
    Toggle(pane, list, u"Conveyor"_s);
    EXPECT_EQ(Root().FindChildByName(u"Conveyor"_s), nullptr);
    EXPECT_EQ(Shown().size(), 1);
    // Conveyor was removed just above, so this second toggle ticks it again and must create a new
    // sub-process record.
    Toggle(pane, list, u"Conveyor"_s);
    EXPECT_NE(dynamic_cast<CSubProcessInfo *>(Root().FindChildByName(u"Conveyor"_s)), nullptr);
}

// Ticking a Delay sub-process gives it the shortcut, and the notice only while it is wanted.
TEST_F(UsersAndSubProcessPanes, ADelaySubProcessGetsTheShortcutAndTheNoticeWhileItIsOn)
{
    // The second pass starts with the notice off: no dialog may open, but the shortcut records
    // must be created all the same.
    for (const int notice : {1, 0}) {
        SetNumber(SETTING_DELAY_INFO_ALERT, notice);
        Checklist().AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Buffer"_s, true);
        // The attribute is stored as text; the record made by ticking the entry returns it as the
        // number 4.
        Checklist().SetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), u"Buffer"_s, u"Type"_s, u"4"_s);
        Load(MachineryAnalysis());
        Select(&Root());
        auto *pane = Pane<CSubProcessPane>();
        ASSERT_NE(pane, nullptr);
        auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);

        QStringList shown;
        // When the notice opens, this runs inside its event loop. When it does not, there may be
        // no active modal widget, the cast gives null and nothing is noted.
        QTimer::singleShot(0, [&shown] {
            if (auto *dialog = qobject_cast<CDelayShortcutDlg *>(QApplication::activeModalWidget())) {
                shown << u"693"_s;
                FindControl<QCheckBox>(dialog, 1242)->setChecked(false);
                dialog->accept();
            }
        });
        Toggle(pane, list, u"Buffer"_s);
        // Lets a timer that is still pending fire now, while the list it writes to by reference
        // exists and before the next pass begins.
        QApplication::processEvents();
        EXPECT_EQ(shown, notice ? QStringList{u"693"_s} : QStringList{}) << notice;
        EXPECT_EQ(m_settings.Store().GetNumber(SETTING_DELAY_INFO_ALERT), 0) << "a cleared box switches it off";

        CQVInfo *buffer = Root().FindChildByName(u"Buffer"_s);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(dynamic_cast<CSubProcessInfo *>(buffer)->GetData().GetType(), 4);
        // Ticking made one record on each level below the sub-process: a user, a task and a
        // hazard.
        EXPECT_EQ(DisplayedNames(*buffer),
            (QStringList{u"Buffer"_s, u"  All Users"_s, u"    Common Tasks"_s, u"      waiting / delay"_s}));
        // The sum is 27, and its middle term equals the type set on the entry above.
        EXPECT_EQ(list->GetItemImage(list->GetNextSelectedItem()), 6 + 4 + 17);
        // Removes the entry so that the second pass adds it afresh.
        Checklist().DeleteSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Buffer"_s);
    }
}

// With lean analysis on, the add dialog's type and values go into the new record.
TEST_F(UsersAndSubProcessPanes, ASubProcessAddedWithLeanValuesKeepsThem)
{
    SetNumber(SETTING_LEAN_ENABLED, 1);
    SetNumber(SETTING_LEAN_NOTICE, 0);
    SetNumber(76, 0);
    Load(MachineryAnalysis());
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    OnNextModal<CItemLeanDlg>([](CItemLeanDlg *dialog) {
        FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(u"Buffer"_s);
        FindControl<QPlainTextEdit>(dialog, ItemFormIds::IDC_DESCRIPTION)->setPlainText(u"Before the press"_s);
        // The index chosen here is the type number itself: the record and the checklist both
        // return 5 below.
        FindControl<QComboBox>(dialog, ItemLeanIds::IDC_TYPE)->setCurrentIndex(5);
        // One minute and thirty seconds is kept as 60 + 30 = 90 seconds. Completion works
        // differently from the type: index 3 stands for 50 percent.
        FindControl<QLineEdit>(dialog, ItemLeanIds::IDC_VALUE1)->setText(u"0:01:30"_s);
        FindControl<QComboBox>(dialog, ItemLeanIds::IDC_COMPLETION)->setCurrentIndex(3);
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CSubProcessPane::IDC_ADD)->click();

    auto *buffer = dynamic_cast<CSubProcessInfo *>(Root().FindChildByName(u"Buffer"_s));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetData().GetType(), 5);
    EXPECT_EQ(buffer->GetData().GetValue(u"Details"_s), u"Before the press"_s);
    EXPECT_EQ(buffer->GetData().GetAnalysisValue(1), 90.0f);
    EXPECT_EQ(buffer->GetData().GetCompletionPercent(), 50);
    // The parent of a sub-process is the root, so the root is passed twice. This reads the
    // checklist side: type and details must have reached the entry as well as the record.
    CTickSync sync(Root(), Checklist(), Root(), ChecklistLists::SUB_PROCESSES);
    EXPECT_EQ(sync.SubProcessType(u"Buffer"_s), 5);
    EXPECT_EQ(sync.SubProcessDetails(u"Buffer"_s), u"Before the press"_s);

    // A sub-process ticked later by hand starts without values.
    auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);
    // Conveyor is ticked after loading, so the first toggle removes its record and the second
    // makes a new one. That one has an empty value and a completion of -1, which marks it as not
    // set, unlike 0 percent.
    Toggle(pane, list, u"Conveyor"_s);
    Toggle(pane, list, u"Conveyor"_s);
    auto *conveyor = dynamic_cast<CSubProcessInfo *>(Root().FindChildByName(u"Conveyor"_s));
    ASSERT_NE(conveyor, nullptr);
    EXPECT_TRUE(conveyor->GetData().GetValue(u"AnalysisData1"_s).isEmpty());
    EXPECT_EQ(conveyor->GetData().GetCompletionPercent(), -1);
}

// Deleting a permanent sub-process for this analysis only removes its record and hides its entry.
TEST_F(UsersAndSubProcessPanes, DeletingAPermanentSubProcessHidesItsEntry)
{
    Load(MachineryAnalysis());
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);
    pane->SelectEntry(u"Press"_s, QString());
    // Limits the deletion to this analysis, so the permanent entry stays in the checklist and is
    // only hidden.
    OnNextModal<CConfirmDeleteDlg>([](CConfirmDeleteDlg *dialog) {
        FindControl<QRadioButton>(dialog, CConfirmDeleteBase::IDC_ANALYSIS_ONLY)->click();
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CSubProcessPane::IDC_DELETE)->click();

    EXPECT_EQ(Root().FindChildByName(u"Press"_s), nullptr);
    // Press has users, and unticking it would ask about them; a confirmed deletion must not ask a
    // second time.
    EXPECT_TRUE(Shown().isEmpty()) << "a delete asks nothing more";
    EXPECT_EQ(Rows(list), (QStringList{u"Conveyor ticked"_s, u"Mixer ticked"_s}));
    // The number is only stored here, so the pane is told of the change by the next call. After
    // that the hidden entry is listed again in row 0.
    SetNumber(29, 1);
    pane->OnAppChange(8);
    ASSERT_EQ(list->GetItemText(0, 0), u"Press"_s);
    // The sum is 41, which is 34 more than the image 7 that a ticked, visible Press has in the
    // other tests.
    EXPECT_EQ(list->GetItemImage(0), 6 + 1 + 34);
}

// The in-place label editor of the list renames as Edit does: the record and the entry take the new
// name; an empty name or another entry's name is refused and the name kept.
TEST_F(UsersAndSubProcessPanes, ALabelEditRenamesTheSubProcess)
{
    Load(MachineryAnalysis());
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CSubProcessPane::IDC_SUB_PROCESSES);
    auto *labelEdit = list->findChild<CListLabelEdit *>();
    ASSERT_NE(labelEdit, nullptr);
    // Types into row 0, which is Press, and commits with Return. A failed assertion in here leaves
    // only the lambda, not the test, so the checks after each call still run.
    const auto typeLabel = [labelEdit](const QString &text) {
        ASSERT_TRUE(labelEdit->Edit(0));
        QLineEdit *editor = labelEdit->GetEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    CQVInfo *press = Root().FindChildByName(u"Press"_s);
    typeLabel(u"Brake press"_s);
    // Polls for the new name, as the rename need not be finished when the key press returns.
    ASSERT_TRUE(QTest::qWaitFor([press] { return press->GetName() == u"Brake press"_s; }));
    EXPECT_EQ(list->GetItemText(0, CSubProcessPane::COLUMN_NAME), u"Brake press"_s);
    // Only the name changes: details and image must survive the move to the new entry name.
    EXPECT_EQ(list->GetItemText(0, CSubProcessPane::COLUMN_DETAILS), u"Cell 4, line 2"_s);
    EXPECT_EQ(list->GetItemImage(0), 7);
    EXPECT_GE(Checklist().FindSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Brake press"_s), 0);

    typeLabel(QString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Shown().isEmpty(); }));
    EXPECT_EQ(Shown(), QStringList{u"The item name must have at least one character."_s});
    EXPECT_EQ(press->GetName(), u"Brake press"_s);

    // Calls the handler directly instead of typing. The entry is spelled "Conveyor", so the clash
    // is found without regard to case, and the message repeats the typed form.
    pane->OnEndLabelEdit(0, u"conveyor"_s);
    EXPECT_EQ(press->GetName(), u"Brake press"_s);
    EXPECT_EQ(Shown().last(), u"The 'conveyor' sub-process already exists."_s);
}

// The root's pane steps to the node shown below it: with the tree collapsed there is none.
TEST_F(UsersAndSubProcessPanes, NextFromTheProcessRootSelectsTheNodeShownBelowIt)
{
    Load(MachineryAnalysis());
    Page().OnCollapseAll();
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    // Back is off because nothing comes before the root, Next because the collapsed tree shows
    // nothing below it.
    EXPECT_FALSE(FindControl<QPushButton>(pane, CStepPane::IDC_BACK)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(pane, CStepPane::IDC_NEXT)->isEnabled());

    Page().OnExpandAll();
    Select(&Root());
    // The pane is fetched again after the new selection instead of relying on the earlier pointer.
    pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    // Taken before the click, as the expected target: the selection has to end on exactly this
    // node, whose pane is the users pane.
    const QModelIndex below = Page().GetTree().indexBelow(Page().GetModel().IndexOf(&Root()));
    ASSERT_TRUE(below.isValid());
    FindControl<QPushButton>(pane, CStepPane::IDC_NEXT)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Pane<CTaskUsersPane>() != nullptr; }, 2000));
    EXPECT_EQ(Page().GetTree().currentIndex(), below);
}

// Alt+M selects "Temporary checklist item" in the add dialog whose kind word also begins with M, and
// Enter then adds the sub-process to this analysis only.
TEST_F(UsersAndSubProcessPanes, AltMKeepsANewSubProcessForThisAnalysisOnly)
{
    SetNumber(90, 1);
    Load(MachineryAnalysis());
    Select(&Root());
    auto *pane = Pane<CSubProcessPane>();
    ASSERT_NE(pane, nullptr);
    bool selected = false;
    OnNextModal<CItemLeanDlg>([&selected](CItemLeanDlg *dialog) {
        // Qt delivers Alt shortcuts only in the active window, so the key press has to wait for
        // activation.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *name = FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME);
        name->setText(u"Buffer"_s);
        auto *temporary = FindControl<QRadioButton>(dialog, ItemFormIds::IDC_SAVE_IN_ANALYSIS);
        // The option must start unchecked, or finding it checked later would prove nothing about
        // the shortcut.
        EXPECT_FALSE(temporary->isChecked());
        QTest::keyClick(name, Qt::Key_M, Qt::AltModifier);
        selected = QTest::qWaitFor([temporary] { return temporary->isChecked(); }, 2000);
        // Enter goes to whichever widget has the focus after the shortcut, as it would for a user,
        // and not to the name field by force.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // If Enter did not close the dialog, it is closed here; otherwise the click that opened it
        // would never return and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    FindControl<QPushButton>(pane, CSubProcessPane::IDC_ADD)->click();
    EXPECT_TRUE(selected);
    CQVInfo *buffer = Root().FindChildByName(u"Buffer"_s);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetState() & 0xFF, 1) << "kept for this analysis only";
    quint8 temporary = 0;
    // A negative result would mean that the entry was not found. The flag starts at 0, so the 1
    // checked below was written by this call: the entry is temporary in the checklist just as the
    // record is in the analysis.
    EXPECT_GE(
        Checklist().GetSubItemFlags(ChecklistLists::SUB_PROCESSES, QString(), u"Buffer"_s, &temporary, nullptr), 0);
    EXPECT_EQ(temporary, 1);
}
