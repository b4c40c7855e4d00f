#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ItemForm.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TimedTyping.h"
#include "tests/support/TypeText.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ContextMenuKey.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/ListLabelEdit.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/UserTasksPane.h"
#include "workspace/dialogs/EditCausesDlg.h"
#include "workspace/dialogs/EditItemDlg.h"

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

    CQVInfo *Operator() { return Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s); }
    // The label editor of list, once it is open; null when none opens.
    static QLineEdit *LabelEditor(CListCtrlOD *list)
    {
        (void)QTest::qWaitFor([list] { return list->findChild<QLineEdit *>(u"labelEditor"_s) != nullptr; }, 2000);
        auto *editor = list->findChild<QLineEdit *>(u"labelEditor"_s);
        return editor && editor->isVisible() ? editor : nullptr;
    }
    // Selects the row named name in list and presses F2 on it.
    static QLineEdit *EditLabel(CListCtrlOD *list, const QString &name)
    {
        CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, name));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        return list->findChild<QLineEdit *>(u"labelEditor"_s);
    }
    static QStringList ChildNames(const CQVInfo &item)
    {
        QStringList names;
        for (int k = 0; k < item.GetChildren().GetSize(); ++k)
            names << item.GetChildren().GetAt(k)->GetName();
        return names;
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
    EnableShiftF10ContextMenus(); // as the main window does
    Load(MachineryAnalysis());
    CQVInfo *user = Page().GetRoot()->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    Select(user);
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Start up"_s, QString());
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));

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
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(triggered);
    auto *task = dynamic_cast<CTaskInfo *>(user->FindChildByName(u"Start up"_s));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetSelected(), 1);
}

// A click on the selected row's label opens its editor once no second click came; Enter renames the
// task through the same rules as Edit, for every user of that name.
TEST_F(IdentificationPanes, AClickOnTheSelectedTaskEditsItsLabel)
{
    Load(MachineryAnalysis());
    Select(Operator());
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    pane->SelectEntry(u"Start up"_s, QString());
    const QRect row = list->GetRowRect(list->GetNextSelectedItem());
    const QPoint label(row.left() + row.width() / 2, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, label);
    QLineEdit *editor = LabelEditor(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"Start up"_s);
    editor->setText(u"Warm up"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChildNames(*Operator()).contains(u"Warm up"_s); }, 2000));
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"Warm up"_s);
    EXPECT_EQ(Checklist().FindSubItem(
                  ChecklistLists::TASKS, u"Operator\\"_s + Checklist().GetTaskSectionName(), u"Start up"_s),
        -1);
}

// Names typed on the Identify page keep only what the files can store: a task renamed in place, and a
// task added to the dynamic checklist, which then holds exactly the name the list shows.
TEST_F(IdentificationPanes, TypedNamesKeepOnlyWhatTheFilesCanStore)
{
    Load(MachineryAnalysis());
    Select(Operator());
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    QLineEdit *editor = EditLabel(list, u"Start up"_s);
    ASSERT_NE(editor, nullptr);
    CBalloonWatch balloons;
    editor->selectAll();
    TypeText(editor, u"Łódź"_s);
    EXPECT_EQ(editor->text(), u"ód"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    EXPECT_TRUE(balloons.Text().contains(u"Ł ź"_s)) << balloons.Text().toStdString();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChildNames(*Operator()).contains(u"ód"_s); }, 2000));

    OnNextModal<CAddEditItemDlg>([&balloons](CAddEditItemDlg *dialog) {
        auto *name = FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME);
        name->setFocus();
        TypeText(name, u"Ωmega check"_s);
        EXPECT_EQ(name->text(), u"mega check"_s);
        EXPECT_EQ(balloons.Shown(), 2);
        EXPECT_TRUE(balloons.Text().contains(u"Ω"_s)) << balloons.Text().toStdString();
        FindControl<QRadioButton>(dialog, ItemFormIds::IDC_ADD_TO_CHECKLIST)->click();
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CUserTasksPane::IDC_ADD)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChildNames(*Operator()).contains(u"mega check"_s); }, 2000));
    EXPECT_GE(Checklist().FindSubItem(
                  ChecklistLists::TASKS, u"Operator\\"_s + Checklist().GetTaskSectionName(), u"mega check"_s),
        0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();
}

// Typed at an ordinary speed, the keys after a refused character go on into the label editor, which
// stays open under the notice: the refused first key leaves the label selected, and the next replace it.
TEST_F(IdentificationPanes, TheLabelEditorStaysOpenUnderTheNotice)
{
    CBalloonWatch balloons;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Load(MachineryAnalysis());
    Select(Operator());
    auto *pane = Pane<CUserTasksPane>();
    ASSERT_NE(pane, nullptr);
    auto *list = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    QLineEdit *editor = EditLabel(list, u"Start up"_s);
    ASSERT_NE(editor, nullptr);
    const QPointer<QLineEdit> open(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return open && open->hasFocus(); }, 2000));
    editor->selectAll();
    for (const QPointer<QWidget> &target : TypeAtSpeed(u"ŁWarm up"_s, 20))
        EXPECT_EQ(target, open.data()) << "every key went to the editor";
    ASSERT_TRUE(open && open->isVisible()) << "the editor ended under the notice";
    EXPECT_EQ(editor->text(), u"Warm up"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ChildNames(*Operator()).contains(u"Warm up"_s); }, 2000));
    EXPECT_TRUE(Shown().isEmpty());
}

// What ends a label edit: Escape keeps the name, a clash is refused with the level's message, and
// "{all categories}" never opens an editor.
TEST_F(IdentificationPanes, LabelEditsFollowTheRenameRules)
{
    struct Case
    {
        const char *label;
        bool hazards;
        QString row, typed;
        Qt::Key end;
        bool opens;
        QString message; // part of the one message shown, or empty for none
        QStringList names; // the user's tasks or the task's categories afterwards
    };
    const Case cases[] = {
        {"escape_cancels",
            false,
            u"Start up"_s,
            u"Warm up"_s,
            Qt::Key_Escape,
            true,
            {},
            {u"Start up"_s, u"Load parts"_s}},
        {"task_clash",
            false,
            u"Start up"_s,
            u"LOAD PARTS"_s,
            Qt::Key_Return,
            true,
            u"'LOAD PARTS' task"_s,
            {u"Start up"_s, u"Load parts"_s}},
        {"case_only_is_no_clash",
            false,
            u"Start up"_s,
            u"start UP"_s,
            Qt::Key_Return,
            true,
            {},
            {u"start UP"_s, u"Load parts"_s}},
        {"category_clash",
            true,
            u"Mechanical"_s,
            u"electrical"_s,
            Qt::Key_Return,
            true,
            u"'electrical' category"_s,
            {u"Shock / Electrical"_s, u"Crushing / Mechanical"_s}},
        {"category_rename",
            true,
            u"Mechanical"_s,
            u"Moving parts"_s,
            Qt::Key_Return,
            true,
            {},
            {u"Shock / Electrical"_s, u"Crushing / Moving parts"_s}},
        {"all_categories_stays",
            true,
            u"{all categories}"_s,
            {},
            Qt::Key_Return,
            false,
            {},
            {u"Shock / Electrical"_s, u"Crushing / Mechanical"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Load(MachineryAnalysis());
        m_prompt->ClearShown();
        CQVInfo *owner = c.hazards ? Operator()->FindChildByName(u"Load parts"_s) : Operator();
        Select(owner);
        auto *list = FindControl<CListCtrlOD>(
            Page().GetDetailsPane(), c.hazards ? CHazardsPane::IDC_CATEGORIES : CUserTasksPane::IDC_TASKS);
        ASSERT_NE(list, nullptr);
        QLineEdit *editor = EditLabel(list, c.row);
        ASSERT_EQ(editor != nullptr, c.opens);
        if (editor) {
            editor->setText(c.typed);
            QTest::keyClick(editor, c.end);
            QCoreApplication::processEvents();
        }
        QStringList names;
        for (int k = 0; k < owner->GetChildren().GetSize(); ++k) {
            const CQVInfo *child = owner->GetChildren().GetAt(k);
            names << (c.hazards ? child->GetName() + u" / "_s + child->GetTypeLabel() : child->GetName());
        }
        EXPECT_EQ(names, c.names);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(Shown().size(), 1);
            EXPECT_TRUE(Shown().at(0).contains(c.message)) << Shown().at(0).toStdString();
        }
    }
}

// A name longer than the edit takes (an older file) is shown whole and kept unless the user edits it.
TEST_F(IdentificationPanes, ALongLabelIsShownWholeAndKept)
{
    const QString longName = QString(300, u'x');
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *user = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    const QString taskList = u"Operator\\"_s + Checklist().GetTaskSectionName();
    Checklist().AddSubItem(ChecklistLists::TASKS, taskList, longName, true);
    AddStored(*user, std::make_unique<CTaskInfo>(longName, 1));
    Load(std::move(root));
    Select(Operator());
    auto *list = FindControl<CCheckListCtrl>(Page().GetDetailsPane(), CUserTasksPane::IDC_TASKS);
    QLineEdit *editor = EditLabel(list, longName);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), longName);
    editor->end(false);
    QTest::keyClicks(editor, u"y"_s);
    EXPECT_EQ(editor->text(), longName) << "typing stops at the limit";
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ChildNames(*Operator()).contains(longName));
    EXPECT_TRUE(Shown().isEmpty());
}

// The Cause / Failure Mode cell shows the record's cause and the Photo(s) cell the name of the
// analysis's photo set the record names (none for a set the analysis no longer has).
TEST_F(IdentificationPanes, HazardRowsShowTheCauseAndThePhotoSetName)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *load = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
    CPhotoSetInfo *set = root->GetPhotoSets().AddNew(nullptr);
    auto *crushing = dynamic_cast<CHazardInfo *>(load->FindChildByName(u"Crushing"_s));
    auto *shock = dynamic_cast<CHazardInfo *>(load->FindChildByName(u"Shock"_s));
    crushing->m_cause = u"Guard removed"_s;
    crushing->m_photos.Copy(*set);
    crushing->m_photos.SetId(set->GetId());
    shock->m_photos.SetId(set->GetId() + 5);
    set->SetName(u"Die area"_s); // renamed after the record took its copy
    Load(std::move(root));
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    CChecklistPane::SelectRow(
        FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
    CChecklistPane::SelectRow(
        FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetCheck(row) == CHECK_CHECKED)
            rows << list->GetItemText(row, 0) + u'|' + list->GetItemText(row, 1) + u'|' + list->GetItemText(row, 2);
    }
    rows.sort();
    EXPECT_EQ(rows, (QStringList{u"Crushing|Guard removed|Die area"_s, u"Shock||"_s}));
}

// Next after new hazards offers the cause editor (Yes opens it at the first hazard); No goes on, and
// after the last task that is the assessment page.
TEST_F(IdentificationPanes, NextAfterNewHazardsOffersTheCausesThenShowsTheAssessmentPage)
{
    Load(MachineryAnalysis());
    CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    auto *next = FindControl<QPushButton>(pane, CStepPane::IDC_NEXT);
    ASSERT_TRUE(next->isEnabled()) << "Next stays enabled after the last task";

    // Without new hazards Next asks nothing.
    next->click();
    EXPECT_EQ(view->GetSheet().currentIndex(), 1);
    EXPECT_TRUE(Shown().isEmpty());
    view->GetSheet().setCurrentIndex(0);

    pane->SelectEntry(u"A|B"_s, u"Mechanical"_s);
    ToggleSelected(FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS));
    ASSERT_EQ(load->GetChildren().GetSize(), 3);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    int start = -1;
    OnNextModal<CEditCausesDlg>([&](CEditCausesDlg *dialog) {
        start = dialog->GetIndex();
        FindControl<QPlainTextEdit>(dialog, CEditCausesDlg::IDC_CAUSE)->setPlainText(u"Sharp edge"_s);
        dialog->accept();
    });
    next->click();
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).startsWith(u"You have selected new hazards"_s));
    EXPECT_EQ(view->GetSheet().currentIndex(), 0);
    EXPECT_EQ(start, 2) << "the editor starts at the selected row's hazard";
    EXPECT_EQ(dynamic_cast<CHazardInfo *>(load->FindChildByName(u"A|B"_s))->m_cause, u"Sharp edge"_s);

    // Opening the editor answered the question: Next goes on.
    next->click();
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_EQ(view->GetSheet().currentIndex(), 1);
}

// In the all-categories view each row keeps its own category: a hazard name two categories share is
// ticked in its own category only, Edit acts there, and what needs one category is not offered.
TEST_F(IdentificationPanes, TheAllCategoriesViewKeepsEachRowsCategory)
{
    Load(MachineryAnalysis());
    Checklist().AddSubItem(ChecklistLists::HAZARDS, u"Electrical"_s, u"Crushing"_s, true);
    CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    auto *categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    CChecklistPane::SelectRow(categories, CHazardsPane::ALL_CATEGORIES_ROW);
    QStringList ticked;
    int electricalCrushing = -1;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetCheck(row) == CHECK_CHECKED)
            ticked << list->GetItemText(row, 0);
        else if (list->GetItemText(row, 0) == u"Crushing"_s)
            electricalCrushing = row;
    }
    ticked.sort();
    EXPECT_EQ(ticked, (QStringList{u"Crushing"_s, u"Shock"_s}));
    ASSERT_GE(electricalCrushing, 0) << "the second category's row is listed unticked";

    CChecklistPane::SelectRow(list, electricalCrushing);
    for (int id : {CHazardsPane::IDC_ADD_HAZARD,
             CHazardsPane::IDC_DELETE_HAZARD,
             CHazardsPane::IDC_DUPLICATE,
             CHazardsPane::IDC_HAZARD_UP,
             CHazardsPane::IDC_HAZARD_DOWN,
             CHazardsPane::IDC_EDIT_CATEGORY})
        EXPECT_FALSE(FindControl<QPushButton>(pane, id)->isEnabled()) << id;
    ToggleSelected(list);
    QStringList records;
    for (int k = 0; k < load->GetChildren().GetSize(); ++k)
        records << load->GetChildren().GetAt(k)->GetName() + u" / "_s + load->GetChildren().GetAt(k)->GetTypeLabel();
    EXPECT_EQ(records, (QStringList{u"Shock / Electrical"_s, u"Crushing / Mechanical"_s, u"Crushing / Electrical"_s}));

    // Edit renames the row's own category's entry.
    OnNextModal<CEditItemDlg>([](CEditItemDlg *dialog) {
        FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(u"Arc flash"_s);
        dialog->accept();
    });
    Q_EMIT list->doubleClicked(list->GetModel()->index(electricalCrushing, 0));
    EXPECT_GE(Checklist().FindSubItem(ChecklistLists::HAZARDS, u"Electrical"_s, u"Arc flash"_s), 0);
    EXPECT_GE(Checklist().FindSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s), 0);
    EXPECT_NE(load->FindChildByName(u"Arc flash"_s), nullptr);
}

// Deleting a ticked hazard from the analysis only, while hidden items are shown, keeps its row with the
// hidden image; ticking it again says it is made visible and records it once more.
TEST_F(IdentificationPanes, AHazardDeletedFromTheAnalysisStaysListedHiddenAndCanBeTickedAgain)
{
    const int on = 1;
    m_settings.Store().SetValue(29, &on, nullptr);
    Load(MachineryAnalysis());
    CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    const int row = list->GetNextSelectedItem();
    OnNextModal<CConfirmDeleteDlg>([](CConfirmDeleteDlg *dialog) {
        FindControl<QRadioButton>(dialog, CConfirmDeleteBase::IDC_ANALYSIS_ONLY)->click();
        dialog->accept();
    });
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DELETE_HAZARD)->click();
    EXPECT_EQ(load->FindChildByName(u"Crushing"_s), nullptr);
    ASSERT_EQ(list->GetItemText(row, 0), u"Crushing"_s);
    EXPECT_EQ(list->GetItemImage(row), 37);
    EXPECT_EQ(list->GetCheck(row), CHECK_UNCHECKED);

    CChecklistPane::SelectRow(list, row);
    ToggleSelected(list);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).startsWith(u"This item is currently hidden."_s));
    EXPECT_EQ(list->GetItemImage(row), 3);
    EXPECT_NE(load->FindChildByName(u"Crushing"_s), nullptr);
}

// A click on a category lists that category's hazards, and a hazard ticked there is recorded under the
// category clicked.
TEST_F(IdentificationPanes, AClickOnACategoryListsItsHazards)
{
    Load(MachineryAnalysis());
    CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    ASSERT_NE(pane, nullptr);
    auto *categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    const auto click = [](CListCtrlOD *control, int row) {
        ASSERT_GE(row, 0);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, control->GetRowRect(row).center());
    };
    const auto rows = [list] {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names << list->GetItemText(row, 0);
        return names;
    };
    click(categories, CChecklistPane::FindRow(categories, u"Electrical"_s));
    EXPECT_EQ(rows(), QStringList{u"Shock"_s});
    click(categories, CChecklistPane::FindRow(categories, u"Mechanical"_s));
    EXPECT_EQ(rows(), (QStringList{u"Crushing"_s, u"A|B"_s}));
    EXPECT_TRUE(FindControl<QPushButton>(pane, CHazardsPane::IDC_ADD_HAZARD)->isEnabled());

    click(list, CChecklistPane::FindRow(list, u"A|B"_s));
    EXPECT_TRUE(FindControl<QPushButton>(pane, CHazardsPane::IDC_HAZARD_UP)->isEnabled())
        << "the buttons follow a click";
    ToggleSelected(list);
    CQVInfo *added = load->FindChildByName(u"A|B"_s);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTypeLabel(), u"Mechanical"_s);
}

// Showing the Identify Hazards page again fills the pane from the records, so that what another page
// changed meanwhile shows, on the rows that were selected.
TEST_F(IdentificationPanes, ThePaneShowsWhatChangedWhileAnotherPageWasShown)
{
    Load(MachineryAnalysis());
    CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
    Select(load);
    auto *pane = Pane<CHazardsPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    view->GetSheet().setCurrentIndex(1);
    auto *crushing = dynamic_cast<CHazardInfo *>(load->FindChildByName(u"Crushing"_s));
    ASSERT_NE(crushing, nullptr);
    crushing->m_cause = u"Guard removed"_s;
    view->GetSheet().setCurrentIndex(0);

    auto *list = FindControl<CCheckListCtrl>(Page().GetDetailsPane(), CHazardsPane::IDC_HAZARDS);
    const int row = list->GetNextSelectedItem();
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetItemText(row, 0), u"Crushing"_s);
    EXPECT_EQ(list->GetItemText(row, 1), u"Guard removed"_s);
}

// Deleting a hazard takes every record ticked on its entry out of the analysis, whatever the case of the
// record's name and category.
TEST_F(IdentificationPanes, DeletingAHazardRemovesRecordsThatDifferOnlyByCase)
{
    std::unique_ptr<CAnalysisInfo> root = MachineryAnalysis();
    CQVInfo *user = root->FindChildByName(u"Press"_s)->FindChildByName(u"Operator"_s);
    CQVInfo *startUp = user->FindChildByName(u"Start up"_s);
    AddStored(*startUp, std::make_unique<CHazardInfo>(u"CRUSHING"_s, QString(), u"mechanical"_s, 0));
    CQVInfo *load = user->FindChildByName(u"Load parts"_s);
    Load(std::move(root));

    Select(load);
    auto *pane = Pane<CHazardsPane>();
    ASSERT_NE(pane, nullptr);
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    OnNextModal<CConfirmDeleteDlg>([](CConfirmDeleteDlg *dialog) { dialog->accept(); });
    FindControl<QPushButton>(pane, CHazardsPane::IDC_DELETE_HAZARD)->click();
    EXPECT_TRUE(startUp->HasNoChildren());
    EXPECT_EQ(DisplayedNames(*load), (QStringList{u"Load parts"_s, u"  Shock"_s}));
}

// Adding or renaming a category (with Add..., Edit... or in place) leaves every name in the list on
// view, and the rows still answer a click.
TEST_F(IdentificationPanes, TheCategoryListStaysReadableAfterAnAddOrARename)
{
    enum class Route
    {
        Add,
        EditDialog,
        InPlace
    };
    const struct
    {
        const char *label;
        Route route;
        QString name;
    } cases[] = {
        {"add", Route::Add, u"Thermal hazards of the press"_s},
        {"edit_dialog", Route::EditDialog, u"Moving parts of the press"_s},
        {"in_place", Route::InPlace, u"Moving parts of the press"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Load(MachineryAnalysis());
        CQVInfo *load = Operator()->FindChildByName(u"Load parts"_s);
        Select(load);
        auto *pane = Pane<CHazardsPane>();
        ASSERT_NE(pane, nullptr);
        auto *categories = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES);
        ASSERT_NE(categories, nullptr);
        switch (c.route) {
        case Route::Add:
            AddThroughDialog(pane, CHazardsPane::IDC_ADD_CATEGORY, c.name);
            break;
        case Route::EditDialog:
            CChecklistPane::SelectRow(categories, CChecklistPane::FindRow(categories, u"Mechanical"_s));
            OnNextModal<CEditItemDlg>([&c](CEditItemDlg *dialog) {
                FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(c.name);
                dialog->accept();
            });
            FindControl<QPushButton>(pane, CHazardsPane::IDC_EDIT_CATEGORY)->click();
            break;
        case Route::InPlace:
            if (QLineEdit *editor = EditLabel(categories, u"Mechanical"_s)) {
                editor->setText(c.name);
                QTest::keyClick(editor, Qt::Key_Return);
            } else {
                ADD_FAILURE() << "no label editor";
            }
            break;
        }
        QCoreApplication::processEvents();
        ASSERT_GE(CChecklistPane::FindRow(categories, c.name), 0);

        for (int row = 0; row < categories->GetItemCount(); ++row) {
            const QString text = categories->GetItemText(row, 0);
            EXPECT_GE(categories->columnWidth(0), categories->fontMetrics().horizontalAdvance(text))
                << text.toStdString() << " is cut or blank";
            EXPECT_GT(categories->visualRect(categories->GetModel()->index(row, 0)).width(), 0);
        }
        const int electrical = CChecklistPane::FindRow(categories, u"Electrical"_s);
        ASSERT_GE(electrical, 0);
        QTest::mouseClick(
            categories->viewport(), Qt::LeftButton, Qt::NoModifier, categories->GetRowRect(electrical).center());
        auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
        ASSERT_EQ(list->GetItemCount(), 1) << "a click on a category lists its hazards";
        EXPECT_EQ(list->GetItemText(0, 0), u"Shock"_s);
    }
}
