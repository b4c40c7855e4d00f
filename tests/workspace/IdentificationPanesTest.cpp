#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "library/ui/ItemForm.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class IdentificationPanes : public WorkspaceTest
{
protected:
    IdentificationPanes()
    {
        window.resize(900, 600);
        view = new CQuillestraView(&document, Checklist(), &window);
        window.setCentralWidget(view);
        window.show();
    }

    void Load(std::unique_ptr<CAnalysisInfo> root)
    {
        document.SetAnalysisInfo(std::move(root));
        view->OnDocumentChanged(&document);
    }
    CAnalysisPropertyPage &Page() { return view->GetSheet().GetAnalysisPage(); }
    void Select(CQVInfo *item) { Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item)); }
    template <typename T>
    T *Pane()
    {
        return dynamic_cast<T *>(Page().GetDetailsPane());
    }
    // Runs the Add dialog that button opens: names the entry and keeps it for this analysis only.
    void AddThroughDialog(QWidget *pane, int button, const QString &name)
    {
        OnNextModal<CAddEditItemDlg>([name](CAddEditItemDlg *dialog) {
            FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(name);
            FindControl<QRadioButton>(dialog, ItemFormIds::IDC_ADD_TO_ANALYSIS)->click();
            dialog->accept();
        });
        FindControl<QPushButton>(pane, button)->click();
    }
    // Ticks or unticks the selected row as the Space key does.
    static void ToggleSelected(CCheckListCtrl *list)
    {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
};

} // namespace

TEST_F(IdentificationPanes, AddAUsersTaskAndTwoHazardsToAProductAnalysis)
{
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetName(u"Press brake"_s);
    product->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CQVInfo *user = AddStored(*product, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    Load(std::move(product));

    Select(user);
    auto *tasksPane = Pane<CUserTasksPane>();
    ASSERT_NE(tasksPane, nullptr);
    AddThroughDialog(tasksPane, CUserTasksPane::IDC_ADD, u"Bend sheet"_s);
    CQVInfo *task = user->FindChildByName(u"Bend sheet"_s);
    ASSERT_NE(task, nullptr);
    EXPECT_NE(dynamic_cast<CTaskInfo *>(task), nullptr);
    EXPECT_EQ(task->GetState() & 0xFF, 1) << "kept for this analysis only";

    Select(task);
    auto *hazardsPane = Pane<CHazardsPane>();
    ASSERT_NE(hazardsPane, nullptr);
    hazardsPane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    ToggleSelected(FindControl<CCheckListCtrl>(hazardsPane, CHazardsPane::IDC_HAZARDS));
    AddThroughDialog(hazardsPane, CHazardsPane::IDC_ADD_HAZARD, u"Pinch point"_s);

    ASSERT_EQ(task->GetChildren().GetSize(), 2);
    QStringList hazards;
    for (int k = 0; k < 2; ++k) {
        auto *hazard = dynamic_cast<CHazardInfo *>(task->GetChildren().GetAt(k));
        ASSERT_NE(hazard, nullptr);
        hazards << hazard->GetName() + u" / "_s + hazard->GetTypeLabel();
    }
    EXPECT_EQ(hazards, (QStringList{u"Crushing / Mechanical"_s, u"Pinch point / Mechanical"_s}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();

    // Unticking removes the record again.
    hazardsPane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    ToggleSelected(FindControl<CCheckListCtrl>(hazardsPane, CHazardsPane::IDC_HAZARDS));
    EXPECT_EQ(task->GetChildren().GetSize(), 1);
}

// A task whose name differs from its entry only by case is shown ticked, and ticking nothing new
// makes no second task.
TEST_F(IdentificationPanes, ATaskIsShownOnItsEntryWhateverTheCase)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *user = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    user->FindChildByName(u"Load parts"_s)->SetName(u"load PARTS"_s);
    Load(std::move(root));

    Select(user);
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    ASSERT_EQ(list->GetItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(list->GetCheck(row), CHECK_CHECKED) << list->GetItemText(row, 0).toStdString();
    EXPECT_EQ(user->GetChildren().GetSize(), 2);
}

TEST_F(IdentificationPanes, UntickingATaskWithHazardsAsksAndNoKeepsItTicked)
{
    Load(MachineryAnalysis());
    CQVInfo *user = Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    Select(user);
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Load parts"_s, QString());
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    const int row = list->GetNextSelectedItem();
    ASSERT_EQ(list->GetItemText(row, 0), u"Load parts"_s);

    m_prompt->QueueAnswer(PromptButtons::IDNO);
    ToggleSelected(list);
    EXPECT_EQ(list->GetCheck(row), CHECK_CHECKED);
    EXPECT_NE(user->FindChildByName(u"Load parts"_s), nullptr);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).contains(u"'Load parts' task"_s)) << Shown().at(0).toStdString();
}

TEST_F(IdentificationPanes, AddingATaskThatExistsHiddenShowsAndSelectsItUnticked)
{
    Load(MachineryAnalysis());
    const QString taskList = u"Operator\\"_s + Checklist().GetTaskSectionName();
    Checklist().AddSubItem(ChecklistLists::TASKS, taskList, u"Clean die"_s, false);
    Checklist().SetMarkFlag(ChecklistLists::TASKS, taskList, u"Clean die"_s, true);
    CQVInfo *user = Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    Select(user);
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    EXPECT_EQ(list->GetItemCount(), 2) << "hidden entries stay out of the list";

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    AddThroughDialog(pane, CUserTasksPane::IDC_ADD, u"clean DIE"_s);
    ASSERT_EQ(list->GetItemCount(), 3);
    const int row = list->GetNextSelectedItem();
    EXPECT_EQ(list->GetItemText(row, 0), u"Clean die"_s);
    EXPECT_EQ(list->GetCheck(row), CHECK_UNCHECKED);
    EXPECT_EQ(user->FindChildByName(u"Clean die"_s), nullptr);
}

TEST_F(IdentificationPanes, DuplicatesAreNumberedAndNotTicked)
{
    Load(MachineryAnalysis());
    CQVInfo *task =
        Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
    Select(task);
    auto *pane = Pane<CHazardsPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DUPLICATE)->click();
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DUPLICATE)->click();

    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, 0) + (list->GetCheck(row) == CHECK_CHECKED ? u" ticked"_s : QString());
    EXPECT_EQ(rows, (QStringList{u"Crushing ticked"_s, u"A|B"_s, u"Crushing[2]"_s, u"Crushing[3]"_s}));
    EXPECT_EQ(task->GetChildren().GetSize(), 2);
}

TEST_F(IdentificationPanes, DeletingACategoryRemovesItsHazardsFromEveryTask)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *user = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    CQVInfo *startUp = user->FindChildByName(u"Start up"_s);
    AddStored(*startUp, std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Mechanical"_s, 0));
    CQVInfo *load = user->FindChildByName(u"Load parts"_s);
    Load(std::move(root));

    Select(load);
    auto *pane = Pane<CHazardsPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    OnNextModal<CConfirmDeleteCategoryDlg>([](CConfirmDeleteCategoryDlg *dialog) { dialog->accept(); });
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DELETE_CATEGORY)->click();

    EXPECT_TRUE(startUp->HasNoChildren());
    EXPECT_EQ(DisplayedNames(*load), (QStringList{u"Load parts"_s, u"  Shock"_s}));
}

// Shift+F10 opens the list's menu, whose Alternative Method command tags the selected task.
TEST_F(IdentificationPanes, TheKeyboardMenuTagsATask)
{
    Load(MachineryAnalysis());
    CQVInfo *user = Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    Select(user);
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Start up"_s, QString());
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);

    bool triggered = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 2000));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *action : menu->actions()) {
            if (action->data().toInt() == 33289) {
                EXPECT_FALSE(action->isChecked());
                triggered = true;
                action->trigger();
            }
        }
        menu->close();
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(triggered);
    auto *task = dynamic_cast<CTaskInfo *>(user->FindChildByName(u"Start up"_s));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetSelected(), 1);
}
