#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChangeNotification.h"
#include "library/DynamicChecklist.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/ContextMenuKey.h"
#include "ui/ImageButton.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/SplitterBar.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/AssessmentPageLink.h"
#include "workspace/ChecklistPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/SheetPage.h"
#include "workspace/TaskUsersPane.h"
#include "workspace/UserTasksPane.h"
#include "workspace/dialogs/EditItemDlg.h"

#include <QAbstractItemModelTester>

using namespace Qt::Literals::StringLiterals;

namespace {

// Page 1 as the sheet sees it, recording what it is asked; it may refuse to be entered.
class CRecordingAssessmentPage final : public CSheetPage, public IAssessmentPage
{
public:
    explicit CRecordingAssessmentPage(CQuillestraPropertySheet &sheet)
        : CSheetPage(131, CQuillestraPropertySheet::PageCaption(1), sheet)
    {
    }
    void OnDocumentChanged(CQuillestraDoc *) override { }
    void SetFilterCriterion(int code, const QString &value) override { applied << u"%1=%2"_s.arg(code).arg(value); }
    void SetPendingCriterion(int code, const QString &value) override { pending << u"%1=%2"_s.arg(code).arg(value); }
    void SetItemToLocate(CQVInfo *item) override { located = item; }
    bool IsRiskScoringWindowVisible() const override { return false; }
    bool IsRiskScoringWindowShown() const override { return false; }
    void ShowRiskScoringWindow(int) override { }
    bool OnSetActive() override
    {
        ++activations;
        return refuse ? false : CSheetPage::OnSetActive();
    }

    QStringList applied, pending;
    CQVInfo *located = nullptr;
    int activations = 0;
    bool refuse = false;
};

// The view in a plain window, as the main window will host it, over a document of the test's own.
class WorkspaceView : public WorkspaceTest
{
protected:
    WorkspaceView()
    {
        window.resize(900, 600);
        view = new CQuillestraView(&document, Checklist(), &window, [this](int index, CQuillestraPropertySheet &sheet) {
            if (index != 1)
                return static_cast<CSheetPage *>(nullptr);
            assessment = new CRecordingAssessmentPage(sheet);
            return static_cast<CSheetPage *>(assessment);
        });
        window.setCentralWidget(view);
        window.show();
    }

    void Load(std::unique_ptr<CAnalysisInfo> root)
    {
        document.SetAnalysisInfo(std::move(root));
        view->OnDocumentChanged(&document);
    }
    CAnalysisPropertyPage &Page() { return view->GetSheet().GetAnalysisPage(); }
    CObjectTreeCtrl &Tree() { return Page().GetTree(); }
    CQVInfo *Find(const QStringList &path) { return FindItemAt(path); }
    CQVInfo *FindItemAt(const QStringList &path)
    {
        CQVInfo *item = Page().GetRoot();
        for (const QString &name : path)
            item = item ? item->FindChildByName(name) : nullptr;
        return item;
    }
    QModelIndex IndexOf(const CQVInfo *item) { return Page().GetModel().IndexOf(item); }

    // The tree's labels row by row, every node expanded, indented by two blanks per level.
    QStringList TreeRows(int role = Qt::DisplayRole)
    {
        Tree().expandAll();
        QStringList rows;
        for (QModelIndex index = Tree().model()->index(0, 0); index.isValid(); index = Tree().indexBelow(index)) {
            int depth = 0;
            for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
                ++depth;
            rows << QString(2 * depth, u' ') + index.data(role).toString();
        }
        return rows;
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
    CRecordingAssessmentPage *assessment = nullptr;
};

std::unique_ptr<CAnalysisInfo> ProductAnalysis()
{
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(u"Press"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CQVInfo *user = AddStored(*root, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    AddStored(*user, std::make_unique<CTaskInfo>(u"Start up"_s, 0));
    AddStored(*user, std::make_unique<CTaskInfo>(u"Load parts"_s, 0));
    AddStored(*root, std::make_unique<CUserInfo>(u"Maintenance|Technician"_s, 0));
    return root;
}

} // namespace

TEST_F(WorkspaceView, TreeShowsTheOrderOfTheTextWithNumbers)
{
    QAbstractItemModelTester tester(&Page().GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    Load(MachineryAnalysis());
    // The text's order, without the hazards: the task's pane lists those.
    QStringList expected = ArrangedMachineryNames().filter(QRegularExpression(u"^( {0,6}\\S)"_s));
    EXPECT_EQ(TreeRows(Qt::EditRole), expected);
    const QStringList labels = TreeRows();
    EXPECT_EQ(labels[0], u"Line"_s);
    EXPECT_EQ(labels[2], u"    [1-1] Operator"_s);
    EXPECT_EQ(labels[3], u"      [1-1-1] Start up"_s);
    EXPECT_EQ(labels[6], u"  [2] Conveyor"_s);

    // Numbering off in the options: plain names at the next change notification.
    const int off = 0;
    m_settings.Store().SetValue(25, &off, nullptr);
    BroadcastChange(1);
    EXPECT_EQ(TreeRows()[2], u"    Operator"_s);
    const int on = 1;
    m_settings.Store().SetValue(25, &on, nullptr);
    BroadcastChange(1);
}

TEST_F(WorkspaceView, LabelEditStartsFromTheNameAndRenamesOnEnter)
{
    Load(MachineryAnalysis());
    CQVInfo *operatorUser = Find({u"Press"_s, u"Operator"_s});
    const QModelIndex index = IndexOf(operatorUser);
    Tree().setCurrentIndex(index);
    QTest::keyClick(&Tree(), Qt::Key_F2);
    auto *editor = Tree().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"Operator"_s);
    editor->selectAll();
    QTest::keyClicks(editor, u"Setter"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return operatorUser->GetName() == u"Setter"_s; }, 2000));
    EXPECT_EQ(IndexOf(operatorUser).data().toString(), u"[1-1] Setter"_s);
    EXPECT_GE(Checklist().FindSubItem(0, QString(), u"Setter"_s), 0);

    // An emptied label is refused with its message and the name stays; Escape changes nothing.
    QTest::keyClick(&Tree(), Qt::Key_F2);
    editor = Tree().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown().isEmpty(); }, 2000));
    EXPECT_EQ(Shown(), QStringList{u"The item name must have at least one character."_s});
    EXPECT_EQ(operatorUser->GetName(), u"Setter"_s);
    QTest::keyClick(&Tree(), Qt::Key_F2);
    editor = Tree().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"X"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(operatorUser->GetName(), u"Setter"_s);
}

// Tab while renaming ends the edit as Enter does and moves the focus on: no further item opens for
// editing, so that what is typed next renames nothing.
TEST_F(WorkspaceView, TabEndsALabelEditAndLeavesTheTree)
{
    Load(MachineryAnalysis());
    CQVInfo *operatorUser = Find({u"Press"_s, u"Operator"_s});
    Tree().setCurrentIndex(IndexOf(operatorUser));
    Tree().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Tree().hasFocus(); }));
    QTest::keyClick(&Tree(), Qt::Key_F2);
    auto *editor = Tree().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"Setter"_s);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return operatorUser->GetName() == u"Setter"_s; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Tree().findChild<QLineEdit *>(); }, 2000)) << "no editor stays open";
    EXPECT_EQ(Tree().currentIndex(), IndexOf(operatorUser));
    EXPECT_FALSE(Tree().hasFocus());
    QWidget *focus = QApplication::focusWidget();
    EXPECT_FALSE(focus && Tree().isAncestorOf(focus)) << "no editor of another item";
}

// Shift+F10 opens the tree's menu for the selected item, as the Menu key does.
TEST_F(WorkspaceView, ShiftF10OpensTheTreesMenu)
{
    EnableShiftF10ContextMenus(); // as the main window does
    Load(MachineryAnalysis());
    CQVInfo *operatorUser = Find({u"Press"_s, u"Operator"_s});
    Tree().setCurrentIndex(IndexOf(operatorUser));
    Tree().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Tree().hasFocus(); }));
    QStringList shown;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 2000));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (const QAction *action : menu->actions())
            shown << action->text();
        menu->close();
    });
    QTest::keyClick(&Tree(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(shown, (QStringList{u"Edit..."_s, u"&Locate In Assessment\tCtrl+L"_s}));
    EXPECT_EQ(Tree().currentIndex(), IndexOf(operatorUser));
}

TEST_F(WorkspaceView, DocumentChangeReloadsAndShowsPageZero)
{
    Load(MachineryAnalysis());
    view->GetSheet().setCurrentIndex(2);
    ASSERT_EQ(view->GetSheet().currentIndex(), 2);
    Load(ProductAnalysis());
    EXPECT_EQ(view->GetSheet().currentIndex(), 0);
    EXPECT_EQ(view->GetSheet().GetCurrentPageIndex(), 0);
    EXPECT_EQ(TreeRows(Qt::EditRole),
        (QStringList{
            u"Press"_s, u"  Operator"_s, u"    Start up"_s, u"    Load parts"_s, u"  Maintenance|Technician"_s}));
    EXPECT_EQ(Page().GetSelectedItem(), Page().GetRoot());
    // The new-analysis mark selects the task the flow made.
    Page().SetNewAnalysisMark(true);
    Load(ProductAnalysis());
    EXPECT_EQ(Page().GetSelectedItem()->GetName(), u"Maintenance|Technician"_s);
}

// The main window gives the focus to the view when it shows an analysis loaded while the view was
// hidden: the view passes it on to the tree, on the item selected, and the user goes on from there.
TEST_F(WorkspaceView, FocusGivenToTheViewGoesOnToTheTree)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->hide();
    Load(ProductAnalysis());
    view->show();
    view->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), &Tree());
    EXPECT_TRUE(Tree().hasFocus());
    EXPECT_TRUE(Tree().selectionModel()->isSelected(Tree().currentIndex()));
}

TEST_F(WorkspaceView, TabsUseTheDesktopsFontAtSixFifthsOfItsSize)
{
    const QFont desktop = QApplication::font();
    const QFont tabs = view->GetSheet().tabBar()->font();
    EXPECT_EQ(tabs.family(), desktop.family());
    if (desktop.pixelSize() > 0)
        EXPECT_EQ(tabs.pixelSize(), desktop.pixelSize() * 6 / 5);
    else
        EXPECT_DOUBLE_EQ(tabs.pointSizeF(), desktop.pointSizeF() * 6 / 5);
    EXPECT_FALSE(tabs.bold());
}

TEST_F(WorkspaceView, CriteriaReachTheAssessmentPageAtOnceOrOnActivation)
{
    Load(MachineryAnalysis());
    CQuillestraPropertySheet &sheet = view->GetSheet();
    sheet.PostToAssessmentPage(7, u"Crushing"_s);
    EXPECT_EQ(assessment->pending, QStringList{u"7=Crushing"_s});
    EXPECT_TRUE(assessment->applied.isEmpty());
    EXPECT_EQ(sheet.currentIndex(), 1);
    const int activations = assessment->activations;
    sheet.PostToAssessmentPage(8, u"TBD"_s);
    EXPECT_EQ(assessment->applied, QStringList{u"8=TBD"_s});
    EXPECT_EQ(assessment->activations, activations);
    EXPECT_EQ(sheet.GetPreviousPageIndex(), 0);

    // Locate In Assessment from the tree hands over the selected item.
    sheet.setCurrentIndex(0);
    CQVInfo *press = Find({u"Press"_s});
    Tree().setCurrentIndex(IndexOf(press));
    EXPECT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_LOCATE_IN_ASSESSMENT));
    EXPECT_EQ(assessment->located, press);
    EXPECT_EQ(sheet.currentIndex(), 1);

    // Printing comes with later work: disabled; the page without a spelling check keeps it off.
    const struct
    {
        int page;
        QList<int> commands;
    } disabled[] = {{0, {57607, 57608, 57609}}, {1, {33211, 57607, 57608, 57609}}};
    for (const auto &each : disabled) {
        sheet.setCurrentIndex(each.page);
        for (int id : each.commands) {
            QAction action;
            EXPECT_TRUE(view->UpdateCommand(id, action)) << id;
            EXPECT_FALSE(action.isEnabled()) << id;
        }
    }
}

TEST_F(WorkspaceView, TreeCommandsActOnTheSelectedItem)
{
    Load(MachineryAnalysis());
    QAction action;
    // The root is not located in the assessment.
    EXPECT_TRUE(view->UpdateCommand(CAnalysisPropertyPage::ID_LOCATE_IN_ASSESSMENT, action));
    EXPECT_FALSE(action.isEnabled());

    // Alternative Method inverts the selected task's tag, and its image follows.
    auto *task = static_cast<CTaskInfo *>(Find({u"Press"_s, u"Operator"_s, u"Start up"_s}));
    Tree().setCurrentIndex(IndexOf(task));
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*task), 1);
    EXPECT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_ALTERNATIVE_METHOD));
    EXPECT_NE(task->GetSelected(), 0);
    EXPECT_EQ(CAnalysisTreeModel::ImageOf(*task), 2);
    EXPECT_TRUE(view->UpdateCommand(CAnalysisPropertyPage::ID_ALTERNATIVE_METHOD, action));
    EXPECT_TRUE(action.isEnabled() && action.isChecked());
    view->OnCommand(CAnalysisPropertyPage::ID_ALTERNATIVE_METHOD);
    EXPECT_EQ(task->GetSelected(), 0);

    // Hidden Items switches its setting and tells the other windows.
    unsigned told = 0;
    const ChangeCallback record = [](unsigned mask, void *context) { *static_cast<unsigned *>(context) |= mask; };
    RegisterChangeCallback(ChangeKinds::HIDDEN_ITEMS, record, &told);
    EXPECT_TRUE(view->OnCommand(CAnalysisPropertyPage::ID_HIDDEN_ITEMS));
    EXPECT_EQ(m_settings.Store().GetNumber(29), 1);
    EXPECT_EQ(told, ChangeKinds::HIDDEN_ITEMS);
    EXPECT_TRUE(view->UpdateCommand(CAnalysisPropertyPage::ID_HIDDEN_ITEMS, action));
    EXPECT_TRUE(action.isChecked());
    view->OnCommand(CAnalysisPropertyPage::ID_HIDDEN_ITEMS);
    EXPECT_EQ(m_settings.Store().GetNumber(29), 0);
    UnregisterChangeCallback(ChangeKinds::HIDDEN_ITEMS, record, &told);
}

// OK in an item's edit dialog with nothing changed leaves the checklist with nothing to write, whether
// the item was edited from the tree or from its parent's pane; a changed choice still reaches it.
TEST_F(WorkspaceView, EditClosedWithoutAChangeLeavesTheChecklistAlone)
{
    Load(MachineryAnalysis());
    CQVInfo *user = Find({u"Press"_s, u"Operator"_s});
    // Runs the edit dialog that command opens; with analysisOnly its "this analysis only" choice is made.
    const auto edit = [](const std::function<void()> &command, bool analysisOnly = false) {
        QTimer::singleShot(0, [analysisOnly] {
            auto *dialog = qobject_cast<CEditItemDlg *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no edit dialog";
                return;
            }
            if (analysisOnly)
                FindControl<QRadioButton>(dialog, 1431)->setChecked(true);
            dialog->accept();
        });
        command();
    };
    for (CQVInfo *item : {user, Find({u"Press"_s, u"Operator"_s, u"Start up"_s})}) {
        SCOPED_TRACE(item->GetName().toStdString());
        Tree().setCurrentIndex(IndexOf(item));
        Checklist().ClearChangeBit(-1);
        edit([this] { view->OnCommand(CAnalysisPropertyPage::ID_EDIT_ITEM); });
        EXPECT_FALSE(Checklist().HasChanges());
        EXPECT_EQ(Checklist().GetPendingChangeCount(), 0);
    }

    Tree().setCurrentIndex(IndexOf(user));
    auto *pane = dynamic_cast<CUserTasksPane *>(Page().GetDetailsPane());
    ASSERT_TRUE(pane);
    auto *tasks = FindControl<CCheckListCtrl>(pane, CUserTasksPane::IDC_TASKS);
    ASSERT_TRUE(tasks);
    CChecklistPane::SelectRow(tasks, CChecklistPane::FindRow(tasks, u"Start up"_s));
    Checklist().ClearChangeBit(-1);
    auto *editButton = FindControl<QPushButton>(pane, CUserTasksPane::IDC_EDIT);
    ASSERT_TRUE(editButton);
    edit([editButton] { editButton->click(); });
    EXPECT_FALSE(Checklist().HasChanges());

    edit([editButton] { editButton->click(); }, true);
    EXPECT_TRUE(Checklist().HasChanges());
    quint8 temporary = 0;
    EXPECT_GE(Checklist().GetSubItemFlags(1, u"Operator\\Tasks"_s, u"Start up"_s, &temporary, nullptr), 0);
    EXPECT_NE(temporary, 0);
}

// A user renamed in the tree leaves no pane working on the old name: the user's own pane renames its
// tasks in the renamed user's task list, and a label edit ended by choosing the user's sub-process
// shows the new name in the sub-process's pane, whose commands then reach the user.
TEST_F(WorkspaceView, PanesFollowARenameMadeInTheTree)
{
    Load(MachineryAnalysis());
    CQVInfo *press = Find({u"Press"_s});
    CQVInfo *user = Find({u"Press"_s, u"Operator"_s});
    // Answers the next edit dialog with name.
    const auto renameTo = [](const QString &name) {
        QTimer::singleShot(0, [name] {
            auto *dialog = qobject_cast<CEditItemDlg *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no edit dialog";
                return;
            }
            FindControl<QLineEdit>(dialog, 1070)->setText(name);
            dialog->accept();
        });
    };
    Tree().setCurrentIndex(IndexOf(user));
    renameTo(u"Setter"_s);
    view->OnCommand(CAnalysisPropertyPage::ID_EDIT_ITEM);
    ASSERT_EQ(user->GetName(), u"Setter"_s);
    auto *userPane = dynamic_cast<CUserTasksPane *>(Page().GetDetailsPane());
    ASSERT_TRUE(userPane);
    auto *tasks = FindControl<CCheckListCtrl>(userPane, CUserTasksPane::IDC_TASKS);
    CChecklistPane::SelectRow(tasks, CChecklistPane::FindRow(tasks, u"Start up"_s));
    renameTo(u"Begin"_s);
    FindControl<QPushButton>(userPane, CUserTasksPane::IDC_EDIT)->click();
    EXPECT_TRUE(user->FindChildByName(u"Begin"_s));
    EXPECT_GE(Checklist().FindSubItem(1, u"Setter\\Tasks"_s, u"Begin"_s), 0);

    QTest::keyClick(&Tree(), Qt::Key_F2);
    auto *editor = Tree().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"Fitter"_s);
    Tree().setCurrentIndex(IndexOf(press));
    ASSERT_TRUE(QTest::qWaitFor([&] { return user->GetName() == u"Fitter"_s; }, 2000));
    auto *pressPane = dynamic_cast<CTaskUsersPane *>(Page().GetDetailsPane());
    ASSERT_TRUE(pressPane);
    auto *users = FindControl<CCheckListCtrl>(pressPane, CTaskUsersPane::IDC_USERS);
    ASSERT_TRUE(users);
    EXPECT_LT(CChecklistPane::FindRow(users, u"Setter"_s), 0);
    const int row = CChecklistPane::FindRow(users, u"Fitter"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(users->GetCheck(row), CHECK_CHECKED);
    CChecklistPane::SelectRow(users, row);
    renameTo(u"Setter"_s);
    FindControl<QPushButton>(pressPane, CTaskUsersPane::IDC_EDIT)->click();
    EXPECT_EQ(user->GetName(), u"Setter"_s);
}

// The node whose pane is shown and on which the tree's commands act always shows selected: Ctrl+Space,
// which would deselect it, leaves it selected.
TEST_F(WorkspaceView, TheNodeCommandsActOnStaysSelected)
{
    Load(MachineryAnalysis());
    const QModelIndex user = IndexOf(Find({u"Press"_s, u"Operator"_s}));
    Tree().setCurrentIndex(user);
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Tree().currentIndex(), user);
    EXPECT_EQ(Tree().selectionModel()->selectedIndexes(), QModelIndexList{user});
    ASSERT_TRUE(Page().GetDetailsPane());
    EXPECT_EQ(&Page().GetDetailsPane()->GetItem(), Find({u"Press"_s, u"Operator"_s}));
}

TEST_F(WorkspaceView, RefusedActivationReturnsToThePreviousTab)
{
    Load(MachineryAnalysis());
    CQuillestraPropertySheet &sheet = view->GetSheet();
    sheet.setCurrentIndex(3);
    assessment->refuse = true;
    sheet.setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.currentIndex() == 3; }, 2000));
    EXPECT_EQ(sheet.GetCurrentPageIndex(), 3);
    // Ctrl+Tab switches pages from within a page.
    assessment->refuse = false;
    Tree().setFocus();
    sheet.setCurrentIndex(0);
    QTest::keyClick(&Tree(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.currentIndex(), 1);
}

TEST_F(WorkspaceView, DroppedFilesAreAskedOneByOne)
{
    Load(MachineryAnalysis());
    QTemporaryDir folder;
    QStringList files;
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        files << file.fileName();
    }
    // A long path is taken whole; a folder is named and skipped, and the others are still asked.
    const QString deep = folder.filePath(QString(120, u'd') + u'/' + QString(120, u'e') + u'/' + QString(40, u'f'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longFile = deep + u"/long name.txt"_s;
    QFile file(longFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("y");
    file.close();
    ASSERT_GT(longFile.size(), 260);

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    m_prompt->QueueAnswer(PromptButtons::IDOK);
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    m_prompt->QueueAnswer(PromptButtons::IDCANCEL);
    view->AddDroppedFiles(QStringList{longFile, folder.path()} + files);
    const QStringList shown = Shown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], u"Are you sure you want to add '"_s + longFile + u"' as an attachment to this analysis?"_s);
    EXPECT_TRUE(shown[1].startsWith(u"'"_s + folder.path() + u"' is a folder"_s));
    EXPECT_EQ(shown[3], u"Are you sure you want to add '"_s + files[1] + u"' as an attachment to this analysis?"_s);
    ASSERT_EQ(document.GetAttachmentCount(), 1);
    QString name;
    document.GetAttachmentName(0, name);
    EXPECT_EQ(name, u"long name.txt"_s);
}

// A file whose copy into the analysis fails (here: no temporary folder to copy it to) is named after
// the user said Yes; it is not reported as attached. A temporary folder that is a file stops the copy for
// root and plain users alike.
TEST_F(WorkspaceView, ADroppedFileThatCannotBeCopiedInIsNamed)
{
    Load(MachineryAnalysis());
    QTemporaryDir folder;
    const QString path = folder.filePath(u"notes.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", path.toLocal8Bit());
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    view->AddDroppedFiles({path});
    if (hadTemp)
        qputenv("TMPDIR", previousTemp);
    else
        qunsetenv("TMPDIR");

    EXPECT_EQ(document.GetAttachmentCount(), 0);
    EXPECT_EQ(Shown(),
        QStringList({u"Are you sure you want to add '"_s + path + u"' as an attachment to this analysis?"_s,
            u"'"_s + path + u"' could not be copied into the analysis. It was not added as an attachment."_s}));
}

TEST_F(WorkspaceView, ExpandButtonsFollowTheAnalysisKind)
{
    Load(ProductAnalysis());
    EXPECT_FALSE(FindControl<CImageButton>(&Page(), CAnalysisPropertyPage::IDC_EXPAND_SUB_PROCESSES)->isEnabled());
    Page().OnCollapseAll();
    EXPECT_FALSE(Tree().isExpanded(IndexOf(Page().GetRoot())));
    Page().OnExpandAll();
    EXPECT_TRUE(Tree().isExpanded(IndexOf(Find({u"Operator"_s}))));

    Load(MachineryAnalysis());
    auto *toSubProcesses = FindControl<CImageButton>(&Page(), CAnalysisPropertyPage::IDC_EXPAND_SUB_PROCESSES);
    ASSERT_TRUE(toSubProcesses->isEnabled());
    Page().OnExpandAll();
    Tree().setCurrentIndex(IndexOf(Find({u"Press"_s, u"Operator"_s, u"Start up"_s})));
    toSubProcesses->click();
    EXPECT_EQ(Page().GetSelectedItem(), Find({u"Press"_s}));
    EXPECT_TRUE(Tree().isExpanded(IndexOf(Page().GetRoot())));
    EXPECT_FALSE(Tree().isExpanded(IndexOf(Find({u"Press"_s}))));

    Tree().setCurrentIndex(IndexOf(Find({u"Press"_s, u"Operator"_s, u"Load parts"_s})));
    Page().OnExpandToUsers();
    EXPECT_EQ(Page().GetSelectedItem(), Find({u"Press"_s, u"Operator"_s}));
    EXPECT_TRUE(Tree().isExpanded(IndexOf(Find({u"Press"_s}))));
    EXPECT_FALSE(Tree().isExpanded(IndexOf(Find({u"Press"_s, u"Operator"_s}))));
}

// A page first laid out narrower than the stored tree gives the tree the stored width once it has room,
// and a width it had no room for at the end is stored as it was.
TEST_F(WorkspaceView, AStoredSplitterPositionComesBackAsStored)
{
    const int stored = 893;
    m_settings.Store().SetValue(28, &stored, nullptr);
    Load(MachineryAnalysis());
    EXPECT_LT(Tree().width(), stored);
    window.resize(1600, 700);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tree().width() == stored; }, 2000)) << Tree().width();
    window.resize(900, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tree().width() < stored; }, 2000));
    delete view;
    view = nullptr;
    EXPECT_EQ(m_settings.Store().GetNumber(28), stored);
}

TEST_F(WorkspaceView, SplitterPositionIsAppliedOnceAndStored)
{
    const int width = 300;
    m_settings.Store().SetValue(28, &width, nullptr);
    Load(MachineryAnalysis());
    EXPECT_EQ(Tree().width(), 300);
    auto *splitter = FindControl<CSplitterBar>(&Page(), CAnalysisPropertyPage::IDC_SPLITTER);
    ASSERT_NE(splitter, nullptr);

    // Narrowing the tree hides the buttons that no longer fit; widening shows them again.
    splitter->MoveBy(100 - Tree().width());
    splitter->RepositionWindows();
    EXPECT_TRUE(FindControl<CImageButton>(&Page(), CAnalysisPropertyPage::IDC_EXPAND_TASKS)->isHidden());
    EXPECT_FALSE(FindControl<CImageButton>(&Page(), CAnalysisPropertyPage::IDC_EXPAND_ALL)->isHidden());
    splitter->MoveBy(250 - Tree().width());
    splitter->RepositionWindows();
    EXPECT_FALSE(FindControl<CImageButton>(&Page(), CAnalysisPropertyPage::IDC_EXPAND_TASKS)->isHidden());

    // A second document keeps the width the user left; the width is stored when the page goes.
    Load(ProductAnalysis());
    EXPECT_EQ(Tree().width(), 250);
    delete view;
    view = nullptr;
    EXPECT_EQ(m_settings.Store().GetNumber(28), 250);
}
