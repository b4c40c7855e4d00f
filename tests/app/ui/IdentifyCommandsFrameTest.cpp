#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "core/records/TaskInfo.h"
#include "core/services/StringTable.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/ui/ItemForm.h"
#include "photos/PhotoManagementDlg.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "riskscoring/RiskModel.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/GdiPlusPreviewDlg.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSamples = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples");

constexpr int LEVEL_USER = 0;
constexpr int LEVEL_TASK = 1;

// The items of level below item, depth first, that have children of their own.
QList<CQVInfo *> WithChildren(const CQVInfo &item, int level)
{
    QList<CQVInfo *> found;
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        CQVInfo *child = item.GetChildren().GetAt(k);
        if (child->GetLevel() == level && !child->HasNoChildren())
            found << child;
        found << WithChildren(*child, level);
    }
    return found;
}

// The first item of level below item, depth first, that has children of its own.
CQVInfo *FirstWithChildren(const CQVInfo &item, int level)
{
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        CQVInfo *child = item.GetChildren().GetAt(k);
        if (child->GetLevel() == level && !child->HasNoChildren())
            return child;
        if (CQVInfo *found = FirstWithChildren(*child, level))
            return found;
    }
    return nullptr;
}

// The running program with the bundled sample open on the Identify Hazards page, its window active.
class IdentifyCommandsFrameTest : public ProgramTestBase
{
protected:
    // Starts the program unless it runs already.
    void OpenSample()
    {
        if (!m_app) {
            ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        }
        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSamples + u"/sample.qlx"_s, sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        m_root = Page().GetRoot();
        ASSERT_NE(m_root, nullptr);
    }

    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }
    CAnalysisPropertyPage &Page() const { return Sheet().GetAnalysisPage(); }
    CAssessmentPage *AssessmentPage() const { return dynamic_cast<CAssessmentPage *>(Sheet().GetSheetPage(1)); }

    // Selects item in the tree and gives the tree the focus.
    void SelectInTree(const CQVInfo *item) const
    {
        Page().OnExpandAll();
        CObjectTreeCtrl &tree = Page().GetTree();
        tree.setCurrentIndex(Page().GetModel().IndexOf(item));
        tree.setFocus();
    }

    // Right-clicks item in the tree and chooses the command from the menu that opens.
    void ChooseFromTreeMenu(const CQVInfo *item, int command) const
    {
        SelectInTree(item);
        CObjectTreeCtrl &tree = Page().GetTree();
        const QPoint at = tree.visualRect(Page().GetModel().IndexOf(item)).center();
        QTimer::singleShot(0, &tree, [command] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no context menu";
                return;
            }
            for (QAction *action : menu->actions()) {
                if (action->data().toInt() == command)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
    }

    CQVInfo *m_root = nullptr;
};

} // namespace

// The page's commands of the main window's menus: each in its menu, enabled and run by the page while
// an analysis shows, disabled without one.
TEST_F(IdentifyCommandsFrameTest, PageCommandsSitInTheirMenusAndReachThePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const struct
    {
        int id;
        QString menu;
    } placed[] = {
        {LOCATE_SELECTED, u"&Edit"_s},
        {HIDDEN_ITEMS, u"&View"_s},
        {RISK_SCORING_WINDOW, u"&View"_s},
        {SPELLING, u"T&ools"_s},
    };
    for (const auto &each : placed) {
        QString menu;
        ASSERT_NE(OpenMenuCommand(*Frame(), each.id, &menu), nullptr) << each.id;
        EXPECT_EQ(menu, each.menu) << each.id;
    }
    EXPECT_FALSE(OpenMenuCommand(*Frame(), RISK_SCORING_WINDOW)->isEnabled()) << "the assessment was never filled";

    // Hidden Items switches its setting and shows its state.
    QAction *hidden = OpenMenuCommand(*Frame(), HIDDEN_ITEMS);
    ASSERT_TRUE(hidden->isEnabled());
    const int shown = m_settings.Store().GetNumber(29);
    hidden->trigger();
    EXPECT_EQ(m_settings.Store().GetNumber(29), shown ? 0 : 1);
    EXPECT_EQ(OpenMenuCommand(*Frame(), HIDDEN_ITEMS)->isChecked(), shown == 0);

    // Locate Selected Item takes the task selected in the tree to its rows of the assessment.
    CQVInfo *task = FirstWithChildren(*m_root, LEVEL_TASK);
    ASSERT_NE(task, nullptr);
    SelectInTree(m_root);
    EXPECT_FALSE(OpenMenuCommand(*Frame(), LOCATE_SELECTED)->isEnabled()) << "the analysis is not located";
    SelectInTree(task);
    QAction *locate = OpenMenuCommand(*Frame(), LOCATE_SELECTED);
    ASSERT_TRUE(locate->isEnabled());
    EXPECT_EQ(locate->text(), LoadResString(560));
    locate->trigger();
    ASSERT_EQ(Sheet().currentIndex(), 1);
    ASSERT_NE(AssessmentPage(), nullptr);
    EXPECT_EQ(AssessmentPage()->Core().GetCurrentCell().row, AssessmentPage()->Core().FindRowOfItem(*task));

    // The spelling check runs on both pages.
    Sheet().setCurrentIndex(0);
    EXPECT_TRUE(OpenMenuCommand(*Frame(), SPELLING)->isEnabled());

    // View > Risk Scoring System shows and hides the view of the assessment, from either page, and
    // the view keeps its place.
    QAction *view = OpenMenuCommand(*Frame(), RISK_SCORING_WINDOW);
    ASSERT_TRUE(view->isEnabled()) << "the assessment was filled";
    ASSERT_TRUE(view->isCheckable());
    EXPECT_FALSE(view->isChecked());
    view->trigger();
    CGdiPlusPreviewDlg *window = AssessmentPage()->GetRiskScoringWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(OpenMenuCommand(*Frame(), RISK_SCORING_WINDOW)->isChecked());
    window->move(120, 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == QPoint(120, 80); }, 1000));
    Sheet().setCurrentIndex(1);
    view = OpenMenuCommand(*Frame(), RISK_SCORING_WINDOW);
    ASSERT_TRUE(view->isEnabled());
    EXPECT_TRUE(view->isChecked());
    view->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(OpenMenuCommand(*Frame(), RISK_SCORING_WINDOW)->isChecked());
    EXPECT_EQ(m_settings.Store().GetNumber(91), 120);
    EXPECT_EQ(m_settings.Store().GetNumber(92), 80);
    Sheet().setCurrentIndex(0);

    ASSERT_TRUE(m_app->OnFileClose());
    for (const int id : {LOCATE_SELECTED, HIDDEN_ITEMS, RISK_SCORING_WINDOW, SPELLING})
        EXPECT_FALSE(OpenMenuCommand(*Frame(), id)->isEnabled()) << id;
}

// Ctrl+L in the tree locates the item selected since the menus last opened; without item numbers the
// item id column is hidden, and the item's row is found all the same.
TEST_F(IdentifyCommandsFrameTest, CtrlLLocatesTheTreeSelectionWithItemIdsHidden)
{
    const int off = 0;
    m_settings.Store().SetValue(24, &off, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    // The last task with hazards: its rows are not the first, where the grid starts.
    const QList<CQVInfo *> tasks = WithChildren(*m_root, LEVEL_TASK);
    ASSERT_GT(tasks.size(), 1);
    CQVInfo *task = tasks.last();
    SelectInTree(m_root);
    Frame()->UpdateCommands();
    SelectInTree(task);

    QTest::keyClick(&Page().GetTree(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(Sheet().currentIndex(), 1);
    CAssessmentGrid &grid = AssessmentPage()->Core();
    ASSERT_EQ(grid.FindColumn(AssessColumn::ITEM_ID), 1);
    EXPECT_TRUE(AssessmentPage()->GridView().Grid().IsColHidden(1));
    const int row = grid.FindRowOfItem(*task);
    ASSERT_GT(row, 1);
    EXPECT_EQ(grid.GetCurrentCell().row, row);
}

// Edit... of the tree's menu opens the item's own dialog: a user is renamed, a task's Alternative
// Method tag follows its box.
TEST_F(IdentifyCommandsFrameTest, EditFromTheTreeMenuRenamesUsersAndTagsTasks)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CQVInfo *user = FirstWithChildren(*m_root, LEVEL_USER);
    ASSERT_NE(user, nullptr);
    auto *task = static_cast<CTaskInfo *>(user->GetChildren().GetAt(0));
    ASSERT_EQ(task->GetLevel(), LEVEL_TASK);

    QString caption;
    OnNextModal<CEditItemDlg>([&caption](CEditItemDlg *dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(FindControl<QAbstractButton>(dialog, ItemFormIds::IDC_ALTERNATIVE_METHOD), nullptr);
        FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(u"Press operator"_s);
        dialog->accept();
    });
    ChooseFromTreeMenu(user, CAnalysisPropertyPage::ID_EDIT_ITEM);
    EXPECT_TRUE(caption.contains(user->GetTypeName())) << caption.toStdString();
    EXPECT_EQ(user->GetName(), u"Press operator"_s);
    EXPECT_TRUE(Page().GetModel().IndexOf(user).data().toString().contains(u"Press operator"_s));

    const bool tagged = task->GetSelected() != 0;
    OnNextModal<CEditItemDlg>([tagged](CEditItemDlg *dialog) {
        auto *box = FindControl<QAbstractButton>(dialog, ItemFormIds::IDC_ALTERNATIVE_METHOD);
        if (!box) {
            ADD_FAILURE() << "no Alternative Method box";
            return dialog->reject();
        }
        EXPECT_EQ(box->isChecked(), tagged);
        box->click();
        dialog->accept();
    });
    ChooseFromTreeMenu(task, CAnalysisPropertyPage::ID_EDIT_ITEM);
    EXPECT_EQ(task->GetSelected() != 0, !tagged);
}

// In the running program Shift+F10 opens the tree's menu for the selected item, as the Menu key does.
TEST_F(IdentifyCommandsFrameTest, ShiftF10OpensTheTreesMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CQVInfo *user = FirstWithChildren(*m_root, LEVEL_USER);
    ASSERT_NE(user, nullptr);
    auto *task = static_cast<CTaskInfo *>(user->GetChildren().GetAt(0));
    SelectInTree(task);
    CObjectTreeCtrl &tree = Page().GetTree();
    ASSERT_TRUE(QTest::qWaitFor([&tree] { return tree.hasFocus(); }));
    const bool tagged = task->GetSelected() != 0;
    bool chosen = false;
    QTimer::singleShot(0, &tree, [&chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->data().toInt() == CAnalysisPropertyPage::ID_ALTERNATIVE_METHOD) {
                menu->setActiveAction(action);
                chosen = true;
            }
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(&tree, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(chosen) << "no menu with Alternative Method";
    EXPECT_EQ(task->GetSelected() != 0, !tagged);
}

// The Library menu names the checklist and the risk scoring system in use, with an analysis open and
// without one.
TEST_F(IdentifyCommandsFrameTest, LibraryMenuNamesTheChecklistAndSystemInUse)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    // The catalogue lives as long as the process, which has run other tests' libraries.
    GetLibraryCatalog().SetFolder(library);

    QString menu;
    QAction *checklist = OpenMenuCommand(*Frame(), CHECKLIST_DISPLAY, &menu);
    ASSERT_NE(checklist, nullptr);
    EXPECT_EQ(menu, u"&Library"_s);
    EXPECT_TRUE(checklist->text().startsWith(u"Sample"_s)) << checklist->text().toStdString();
    QAction *system = OpenMenuCommand(*Frame(), RISK_SYSTEM_DISPLAY);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->text().contains(u'<')) << system->text().toStdString();

    ASSERT_NO_FATAL_FAILURE(OpenSample());
    EXPECT_EQ(OpenMenuCommand(*Frame(), CHECKLIST_DISPLAY)->text(), u"Sample"_s);
    const auto *model = static_cast<const CRiskModel *>(m_services->GetDocuments().GetDocument()->GetRiskModel());
    ASSERT_FALSE(model->GetName().isEmpty());
    EXPECT_EQ(OpenMenuCommand(*Frame(), RISK_SYSTEM_DISPLAY)->text(), model->GetName());
}

// Each menu that holds the page's commands keeps one mnemonic per entry.
TEST_F(IdentifyCommandsFrameTest, MenusWithThePageCommandsKeepUniqueMnemonics)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    for (QAction *title : Frame()->menuBar()->actions()) {
        if (!QStringList{u"&Edit"_s, u"&View"_s, u"T&ools"_s}.contains(title->text()))
            continue;
        title->menu()->popup(QPoint());
        title->menu()->hide();
        std::set<QChar> keys;
        for (const QAction *action : title->menu()->actions()) {
            const qsizetype amp = action->text().indexOf(u'&');
            if (action->isSeparator() || amp < 0 || amp + 1 >= action->text().size())
                continue;
            EXPECT_TRUE(keys.insert(action->text().at(amp + 1).toLower()).second)
                << title->text().toStdString() << ": " << action->text().toStdString();
        }
    }
}

// Tools > Photos opens Photo Management on the open analysis; its link shows the hazards of the set
// on the assessment page, the others' rows hidden.
TEST_F(IdentifyCommandsFrameTest, ToolsPhotosShowsASetsHazardsOnTheAssessmentPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    auto *analysis = dynamic_cast<CAnalysisInfo *>(m_root);
    ASSERT_NE(analysis, nullptr);
    CPhotoSetInfo *set = analysis->GetPhotoSets().AddNew(nullptr);
    QList<CHazardInfo *> hazards;
    ForEachHazard(*analysis, [&hazards](CHazardInfo &hazard) { hazards << &hazard; });
    ASSERT_GE(hazards.size(), 2);
    AssignPhotoSet(analysis->GetPhotoSets(), hazards[0]->m_photos, set->GetId());

    QString menu;
    QAction *photos = OpenMenuCommand(*Frame(), 33235, &menu);
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(menu, u"T&ools"_s);
    ASSERT_TRUE(photos->isEnabled());
    bool shown = false;
    OnNextModal<CPhotoManagementDlg>([&shown](CPhotoManagementDlg *dialog) {
        shown = true;
        auto *link = FindControl<QWidget>(dialog, CPhotoManagementDlg::IDC_LINK);
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    });
    photos->trigger();
    ASSERT_TRUE(shown);
    ASSERT_EQ(Sheet().currentIndex(), 1);
    const CAssessmentGrid &core = AssessmentPage()->Core();
    const CGridCore &grid = AssessmentPage()->GridView().Grid();
    int shownRows = 0;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = core.GetRowRecord(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(grid.IsRowHidden(row), record->hazard != hazards[0]) << row;
        shownRows += grid.IsRowHidden(row) ? 0 : 1;
    }
    EXPECT_EQ(shownRows, 1);
}
