/*
 * Works the control system pane and the tasks pane with mouse and key events and compares what
 * their lists show with the analysis record. The panes write to the record at once, while a change
 * made directly in the record shows only after a refresh. Dialogs and questions block the click
 * that opens them, so their handlers and answers are set up beforehand. The last test checks the
 * task dialog alone, without a page.
 */
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "altmethod/AMNodeTable.h"
#include "altmethod/AltTaskList.h"
#include "altmethod/TaggedTaskWalk.h"
#include "altmethod/ui/AltControlSystemPane.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "altmethod/ui/AltTasksPane.h"
#include "altmethod/ui/EditTaskDlg.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/TaskInfo.h"
#include "core/services/Prompt.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ListItemModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class AltListPanes : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        for (const int type : {0, 1, 2, 5, 6, 7})
            GetBuiltInSafetyRiskModel(type, true);
        OpenSample();
        ShowSheet(760);
        // The document owns the analysis; this pointer is good only as long as the document keeps
        // it.
        analysis = doc.GetAnalysisInfo();
        ASSERT_NE(analysis, nullptr);
        sheet.OnDocumentChanged(&doc);
        sheet.setCurrentIndex(3);
    }

    // The cast is unchecked, so the sheet must keep the alternative method page at index 3.
    CAltMethodPropertyPage &Page() { return *static_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3)); }

    template <class T>
    T *ShowPane(int node)
    {
        // Selecting the node brings up its pane. The cast below gives null if the pane has another
        // class, so callers test the result before using it.
        Page().SelectNode(node);
        return qobject_cast<T *>(Page().GetCurrentPane());
    }

    // Selects a row and presses Space on it, as a user toggles its check box with the keyboard.
    static void ToggleRow(CEmptyTextListCtrl *list, int row)
    {
        list->setFocus();
        // Clears the earlier selection and makes the whole row current, so the key press acts on
        // this row alone.
        list->selectionModel()->setCurrentIndex(
            list->GetModel()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list, Qt::Key_Space);
    }

    CAnalysisInfo *analysis = nullptr;
};

} // namespace

// Two control systems of one name are two rows, each checked for itself; the second radio button
// disables the list and keeps the choice.
TEST_F(AltListPanes, ControlSystemPaneChecksEachRowById)
{
    CCSAList &systems = analysis->GetControlSystems();
    // Ids are kept because the choice is compared by id; the names differ only in case.
    const qint32 first = systems.AddNew(nullptr)->GetId();
    systems.FindById(first)->SetName(u"Guard"_s);
    const qint32 second = systems.AddNew(nullptr)->GetId();
    systems.FindById(second)->SetName(u"guard"_s);
    // Created last but sorted first, so row numbers and the order of creation differ: rows 1 and 2
    // are the first and second record.
    systems.AddNew(nullptr)->SetName(u"Area scanner"_s);

    auto *pane = ShowPane<CAMControlSystemPane>(AM_NODE_CONTROL_SYSTEM);
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CEmptyTextListCtrl>(pane, CAMControlSystemPane::IDC_LIST);
    ASSERT_NE(list, nullptr);
    // Watches the model for the rest of the test and reports broken model rules as warnings
    // instead of aborting.
    QAbstractItemModelTester tester(list->GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), u"Area scanner"_s);
    EXPECT_EQ(list->GetItemText(1, 0), u"Guard"_s);
    EXPECT_EQ(list->GetItemText(2, 0), u"guard"_s);
    EXPECT_TRUE(list->GetItemText(0, 1).startsWith(u"Incomplete [ "_s)) << list->GetItemText(0, 1).toStdString();

    // The lower row is ticked first, so the expected ids run second, first: the record keeps the
    // order of ticking, not of the rows.
    ToggleRow(list, 2);
    EXPECT_EQ(analysis->GetAltMethod().ControlSystemIds, QList<quint32>{quint32(second)});
    // The row whose name differs only in case must stay unticked.
    EXPECT_EQ(list->GetCheck(1), CHECK_UNCHECKED);
    ToggleRow(list, 1);
    EXPECT_EQ(analysis->GetAltMethod().ControlSystemIds, (QList<quint32>{quint32(second), quint32(first)}));

    // A refill (the page's activation) keeps both checks on their own rows.
    pane->Refresh(CAMPane::REFRESH_ACTIVATED);
    EXPECT_EQ(list->GetCheck(1), CHECK_CHECKED);
    EXPECT_EQ(list->GetCheck(2), CHECK_CHECKED);

    auto *separate = FindControl<QRadioButton>(pane, CAMControlSystemPane::IDC_SEPARATE);
    ASSERT_NE(separate, nullptr);
    QTest::mouseClick(separate, Qt::LeftButton);
    EXPECT_EQ(analysis->GetAltMethod().ControlSystemSeparate, 1);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(FindControl<QWidget>(pane, CAMControlSystemPane::IDC_LOCATION)->isEnabled());
    // Disabling the list leaves both ids in the record, so switching back loses nothing.
    EXPECT_EQ(analysis->GetAltMethod().ControlSystemIds.size(), 2);
}

// The tagged tasks, untagged from the pop-up menu's command; then the hand-made list: Add through the
// Edit Task dialog, Edit, Move and Delete, each in the record at once.
TEST_F(AltListPanes, TasksPaneListsTaggedTasksAndEditsTheHandMadeList)
{
    CAltMethodInfo &method = analysis->GetAltMethod();
    // Sets the starting state explicitly, so the pane opens on the tagged tasks.
    method.ManualTaskSelection = 0;
    QList<CTaskInfo *> tasks;
    // Tag the first task found under each user, as the Identify Hazards page would.
    std::function<void(CQVInfo &)> tag = [&](CQVInfo &item) {
        for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
            CQVInfo *child = item.GetChildren().GetAt(k);
            if (auto *task = dynamic_cast<CTaskInfo *>(child)) {
                // At most two tasks are tagged in the whole analysis; those found later are left
                // as they are.
                if (tasks.size() < 2) {
                    task->SetSelected(1);
                    tasks.append(task);
                }
                // Ends the search below this item only; the calling loop goes on with the next
                // sibling.
                return;
            }
            tag(*child);
        }
    };
    tag(*analysis);
    ASSERT_FALSE(tasks.isEmpty());

    auto *pane = ShowPane<CAMTasksPane>(AM_NODE_TASKS);
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CEmptyTextListCtrl>(pane, CAMTasksPane::IDC_LIST);
    ASSERT_NE(list, nullptr);
    QAbstractItemModelTester tester(list->GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(list->GetModel()->GetColumnHeading(0), u"Task"_s);
    EXPECT_EQ(list->GetModel()->GetColumnCount(), analysis->IsProcess() ? 3 : 2);
    // Holds only while the sample has no tagged tasks of its own, as the list shows every tagged
    // task.
    ASSERT_EQ(list->GetItemCount(), tasks.size());
    EXPECT_EQ(list->GetItemText(0, 0), tasks[0]->GetName());
    auto *add = FindControl<QPushButton>(pane, CAMTasksPane::IDC_ADD);
    // Adding belongs to the hand-made list, so the button is off while the tagged tasks are shown.
    EXPECT_FALSE(add->isEnabled());

    const int before = list->GetItemCount();
    // Untagging asks first. No row is picked here, and the command falls on the first one.
    prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(pane->RunCommand(CAMTasksPane::ID_ALTERNATIVE_METHOD));
    EXPECT_EQ(tasks[0]->GetSelected(), 0);
    EXPECT_EQ(list->GetItemCount(), before - 1);

    // Manual Task Selection: the hand-made (empty) list, the buttons enabled.
    QTest::mouseClick(FindControl<QWidget>(pane, CAMTasksPane::IDC_MANUAL), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(method.ManualTaskSelection, 1);
    EXPECT_EQ(list->GetItemCount(), 0);
    ASSERT_TRUE(add->isEnabled());

    // Must be set before the click on Add, which does not return until the dialog is closed.
    OnNextModal<CAMEditTaskDlg>([](CAMEditTaskDlg *dialog) {
        auto *ok = FindControl<QPushButton>(dialog, 1);
        // OK stays off until a task is typed; the check after typing expects it on.
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CAMEditTaskDlg::IDC_TASK), u"Purge the line"_s);
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CAMEditTaskDlg::IDC_USER), u"Setter"_s);
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(method.Tasks.size(), 1u);
    EXPECT_EQ(method.Tasks[0]->Task, u"Purge the line"_s);
    EXPECT_EQ(method.Tasks[0]->User, u"Setter"_s);
    ASSERT_EQ(list->GetItemCount(), 1);
    // The new entry is left selected for the commands that follow.
    EXPECT_EQ(list->GetNextSelectedItem(), 0);

    // Written past the pane, so the refresh is needed to show it. Edit then opens with "Reset",
    // which means the refresh leaves that row as the one acted on.
    AltTaskList::Add(method, u"Reset"_s, QString(), QString());
    pane->Refresh(1);
    OnNextModal<CAMEditTaskDlg>([](CAMEditTaskDlg *dialog) {
        auto *task = FindControl<QLineEdit>(dialog, CAMEditTaskDlg::IDC_TASK);
        EXPECT_EQ(task->text(), u"Reset"_s);
        // Selects the old text so that typing replaces it; otherwise the words would be joined to
        // "Reset".
        task->selectAll();
        QTest::keyClicks(task, u"Reset the press"_s);
        QTest::keyClick(task, Qt::Key_Return);
    });
    QTest::mouseClick(FindControl<QPushButton>(pane, CAMTasksPane::IDC_EDIT), Qt::LeftButton);
    EXPECT_EQ(method.Tasks[1]->Task, u"Reset the press"_s);
    EXPECT_EQ(list->GetItemText(1, 0), u"Reset the press"_s);

    // The selection moves up with the entry from row 1 to row 0, so the deletion below removes
    // "Reset the press" and leaves "Purge the line".
    QTest::mouseClick(FindControl<QPushButton>(pane, CAMTasksPane::IDC_MOVE_UP), Qt::LeftButton);
    EXPECT_EQ(method.Tasks[0]->Task, u"Reset the press"_s);
    EXPECT_EQ(list->GetNextSelectedItem(), 0);

    prompt->QueueAnswer(PromptButtons::IDYES);
    QTest::mouseClick(FindControl<QPushButton>(pane, CAMTasksPane::IDC_DELETE), Qt::LeftButton);
    ASSERT_EQ(method.Tasks.size(), 1u);
    EXPECT_EQ(method.Tasks[0]->Task, u"Purge the line"_s);

    // Back to the tagged tasks; the hand-made entry stays in the record.
    QTest::mouseClick(FindControl<QWidget>(pane, CAMTasksPane::IDC_MANUAL), Qt::LeftButton, {}, QPoint(4, 4));
    // Still one fewer than at first: the untagged task has not come back, and the hand-made entry
    // is not mixed in.
    EXPECT_EQ(list->GetItemCount(), before - 1);
    EXPECT_EQ(method.Tasks.size(), 1u);
}

// On a product analysis the sub-process field is disabled; OK needs a task.
TEST(AMEditTaskDlg, OffersTheSubProcessOnlyForAProcess)
{
    // The last argument tells whether the analysis is a process. This dialog starts without a
    // task, so OK is off, while the second starts with "Clean" and has it on at once.
    CAMEditTaskDlg product(QString(), QString(), QString(), false);
    EXPECT_FALSE(FindControl<QLineEdit>(&product, CAMEditTaskDlg::IDC_SUB_PROCESS)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(&product, 1)->isEnabled());
    CAMEditTaskDlg process(u"Clean"_s, QString(), u"Mixer"_s, true);
    EXPECT_TRUE(FindControl<QLineEdit>(&process, CAMEditTaskDlg::IDC_SUB_PROCESS)->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(&process, 1)->isEnabled());
    auto *task = FindControl<QLineEdit>(&process, CAMEditTaskDlg::IDC_TASK);
    // Puts the cursor at the end without selecting, so typing appends: 5 letters and 130 more
    // would make 135, and the field stops at 128.
    task->end(false);
    QTest::keyClicks(task, QString(130, u't'));
    EXPECT_EQ(task->text().size(), 128) << "typing stops at the limit";
}
