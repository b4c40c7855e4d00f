/*
 * Drives the assessment page as a user would, with clicks, keys and commands on a sample analysis,
 * and checks the grid, the records and the settings afterwards. The fixture opens the sample and
 * shows the sheet before each test, and its helpers turn column ids and hazards into grid
 * positions. Popup menus hold up the step that opens them, so what is to happen in a menu is
 * queued before that step. The tests cover the context menu, filtering and sorting, refilling,
 * zoomed column widths, links and undo.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessGridCommands.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterMenu.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/assessment/SamplePageTest.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// First key of the stored column widths; the column's id is the second.
constexpr int COLUMN_WIDTH = 132;

class PageCommands : public CSamplePageTest
{
protected:
    // A failed assertion in here keeps the test body from running, so the tests can count on at
    // least three rows.
    void SetUp() override
    {
        OpenSample();
        ShowSheet(600);
        ASSERT_GT(Grid().GetRowCount(), 2);
    }

    CGridCore &Grid() { return page.GridView().Grid(); }
    // Gives the grid column that now shows the given column id. Tests that depend on the column
    // being there first assert that the result is above 0.
    int Col(int columnId) { return page.Core().FindColumn(columnId); }
    // Null for a row that stands for no hazard, which is what HazardRowFrom looks for.
    CHazardInfo *HazardOf(int row) { return page.Core().GetRowRecord(row)->hazard; }
    // Finds the first hazard row at or after the given one, or 0 if none is left. Grid rows count
    // from 1, so 0 can end a loop over the hazards.
    int HazardRowFrom(int row)
    {
        // The row count is compared first, so that no record is asked for beyond the last row.
        while (row <= Grid().GetRowCount() && !HazardOf(row))
            ++row;
        return row <= Grid().GetRowCount() ? row : 0;
    }
    bool Enabled(int id)
    {
        // A new QAction is enabled, so a false result means that the page switched it off. The
        // expectation fails when the page does not know the command at all.
        QAction action;
        EXPECT_TRUE(page.UpdateCommand(id, action)) << id;
        return action.isEnabled();
    }
    QPoint CellCentre(int row, int col)
    {
        // The view scrolls first because visualRect gives the place in the viewport as it stands
        // now; a mouse event aimed at a cell out of sight would miss it.
        CGridView &view = page.GridView();
        view.scrollTo(view.Model().IndexOfCell(row, col));
        return view.visualRect(view.Model().IndexOfCell(row, col)).center();
    }
    // Acts on the popup menu that the next step opens; a menu that never comes fails the test.
    static void OnNextMenu(std::function<void(QMenu *)> action, int tries = 200)
    {
        // A popup menu runs its own event loop, and the timer fires inside it while the opening
        // call still waits. The first look comes after 0 ms and the next ones 5 ms apart, 200 more
        // at most, so about a second passes before the test fails. The action is captured by value
        // because each retry outlives the call that queued it.
        QTimer::singleShot(tries == 200 ? 0 : 5, [action, tries] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                action(menu);
                return;
            }
            if (tries > 0)
                OnNextMenu(action, tries - 1);
            else
                ADD_FAILURE() << "no menu was shown";
        });
    }
    static void Choose(QMenu *menu, int id)
    {
        // Return then triggers the item as a user's key would, which also closes the menu and lets
        // the step that opened it go on.
        for (QAction *action : menu->actions()) {
            if (action->data().toInt() == id)
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

} // namespace

TEST_F(PageCommands, RightClickOnACellOffersThePageCommandsForThatCell)
{
    const int row = HazardRowFrom(1);
    const int other = HazardRowFrom(row + 1);
    ASSERT_GT(other, 0);
    const int category = Col(AssessColumn::CATEGORY);
    // Another hazard's row is current at first, so the click has to move the current cell before
    // the commands can act on the clicked one.
    ASSERT_TRUE(Grid().SetCurrentCell(other, Col(AssessColumn::HAZARD)));
    page.GridView().setFocus();
    // Read before the click, because the filter chosen in the menu is compared with this value.
    const QString value = Grid().GetValue(row, category);

    QList<int> ids;
    QStringList disabled;
    QString locate;
    // Each letter chooses one item: a letter two items share only moves between them.
    QMap<QString, QStringList> letters;
    OnNextMenu([&](QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            // Separators go in as 0, so the comparison covers the grouping as well as the order.
            ids.append(action->isSeparator() ? 0 : action->data().toInt());
            if (const QKeySequence letter = QKeySequence::mnemonic(action->text()); !letter.isEmpty())
                letters[letter.toString()] << action->text();
            if (!action->isSeparator() && !action->isEnabled())
                disabled.append(action->text());
            if (action->data().toInt() == CAssessmentPage::ID_LOCATE_IN_ANALYSIS)
                locate = action->text();
        }
        // Must come after the loop: choosing closes the menu, and its items have been read by
        // then.
        Choose(menu, CGridFilterMenu::ID_FILTER_BY_SELECTED);
    });
    QTest::mouseClick(page.GridView().viewport(), Qt::RightButton, {}, CellCentre(row, category));

    // The whole menu in order, six groups with a 0 between them; adding, removing or moving an
    // item fails here.
    const QList<int> expected{32945,
        32944,
        32946,
        32947,
        0,
        32939,
        32940,
        32952,
        0,
        57636,
        32924,
        57641,
        0,
        57635,
        57634,
        57637,
        0,
        33217,
        33219,
        0,
        32931};
    EXPECT_EQ(ids, expected);
    // Nothing is filtered or sorted yet, nothing was searched, copied as a row, and the Hazard
    // Category column is read-only.
    EXPECT_EQ(disabled,
        QStringList({u"&Remove Selected Item From Filter\tCtrl+R"_s,
            u"Cle&ar Filter\tCtrl+Q"_s,
            u"Reset To Default Ordering"_s,
            u"Find &Next\tF3"_s,
            u"R&eplace...\tCtrl+H"_s,
            u"Cu&t\tCtrl+X"_s,
            u"&Paste\tCtrl+V"_s,
            u"Paste Ro&w\tCtrl+E"_s}));
    EXPECT_EQ(locate, u"&Locate Selected Item In Analysis\tCtrl+L"_s);
    for (const QStringList &items : letters)
        EXPECT_EQ(items.size(), 1) << qPrintable(items.join(u", "_s));
    // The clicked cell became current, and the filter took its value.
    EXPECT_EQ(page.Core().GetCurrentCell(), (CAssessmentGrid::SCell{row, category}));
    // Each row must be hidden exactly when its category differs from the clicked one. The count
    // makes sure that the filter hid something, since a sample with a single category would pass
    // the loop without proving anything.
    int hidden = 0;
    for (int r = 1; r <= Grid().GetRowCount(); ++r) {
        EXPECT_EQ(Grid().IsRowHidden(r), Grid().GetValue(r, category) != value) << r;
        hidden += Grid().IsRowHidden(r) ? 1 : 0;
    }
    EXPECT_GT(hidden, 0);
}

TEST_F(PageCommands, TheMenuKeyOpensTheMenuAtTheCurrentCellAndHeadersGetNone)
{
    const int row = HazardRowFrom(1);
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::COMMENTS)));
    page.GridView().setFocus();
    bool shown = false;
    // The menu has to be closed in here, or the event sent below would not return.
    OnNextMenu([&](QMenu *menu) {
        shown = true;
        menu->close();
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), page.GridView().mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&page.GridView(), &key);
    EXPECT_TRUE(shown);

    // A right click on a column title opens nothing: a menu would wait here until closed.
    bool headerMenu = false;
    // OnNextMenu would report a missing menu as a failure, but here none is expected, so a single
    // look is queued instead.
    QTimer::singleShot(0, [&headerMenu] {
        if (auto *menu = QApplication::activePopupWidget()) {
            headerMenu = true;
            menu->close();
        }
    });
    QHeaderView *header = page.GridView().horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::RightButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    // With no menu loop to run it, the queued look waits for events to be processed; without this
    // wait the check below would pass before anyone had looked.
    QTest::qWait(0);
    EXPECT_FALSE(headerMenu);
}

TEST_F(PageCommands, LocateInAnalysisSelectsTheRowsTaskOnTheIdentifyPage)
{
    // The Identify Hazards page shows the analysis too.
    sheet.OnDocumentChanged(&doc);
    // The page under test sits at index 1 and the Identify page at index 0, so the index shows
    // below that the command changed pages.
    sheet.setCurrentIndex(1);
    const int row = HazardRowFrom(1);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::HAZARD)));
    const QString task = Grid().GetValue(row, Col(AssessColumn::TASK));
    ASSERT_TRUE(Enabled(CAssessmentPage::ID_LOCATE_IN_ANALYSIS));
    ASSERT_TRUE(page.OnCommand(CAssessmentPage::ID_LOCATE_IN_ANALYSIS));
    EXPECT_EQ(sheet.currentIndex(), 0);
    const CQVInfo *selected = sheet.GetAnalysisPage().GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetName(), task);
}

// The filter is applied again after a sort: a row whose value was changed since it was applied goes.
TEST_F(PageCommands, ASortAppliesTheFilterAgain)
{
    // A hazard whose status another hazard shares, so that a row stays when it goes.
    int row = 0;
    // Takes the first hazard with a later one of equal status: for statuses 1, 2, 1 it is the
    // first row. Both loops end once row is set, or when HazardRowFrom returns 0.
    for (int r = HazardRowFrom(1); r > 0 && row == 0; r = HazardRowFrom(r + 1)) {
        for (int o = HazardRowFrom(r + 1); o > 0 && row == 0; o = HazardRowFrom(o + 1))
            row = HazardOf(o)->m_status == HazardOf(r)->m_status ? r : 0;
    }
    ASSERT_GT(row, 0);
    const int status = Col(AssessColumn::STATUS);
    ASSERT_TRUE(Grid().SetCurrentCell(row, status));
    ASSERT_TRUE(page.OnCommand(CGridFilterMenu::ID_FILTER_BY_SELECTED));
    const int kept = HazardOf(row)->m_status;
    // Kept as records, not as row numbers, since the sort moves the rows. A hidden row without a
    // hazard goes in as null, which then stands for all such rows.
    QList<const CHazardInfo *> hidden;
    for (int r = 1; r <= Grid().GetRowCount(); ++r) {
        if (Grid().IsRowHidden(r))
            hidden.append(HazardOf(r));
    }
    ASSERT_FALSE(hidden.isEmpty());
    CHazardInfo *edited = HazardOf(row);
    // Picks a status that surely differs from the filtered one: 1 becomes 2, and anything else
    // becomes 1.
    ASSERT_TRUE(page.SetCellValue(AssessSource::PANE, AssessField::STATUS, kept == 1 ? 2 : 1, -1, row));
    EXPECT_FALSE(Grid().IsRowHidden(row)) << "an edit leaves the filter as it was";

    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::HAZARD)));
    ASSERT_TRUE(page.OnCommand(AssessCommand::SORT_DESCENDING));
    for (int r = 1; r <= Grid().GetRowCount(); ++r) {
        const CHazardInfo *hazard = HazardOf(r);
        // After the sort the edited hazard joins those hidden before, because its status no longer
        // matches the filter.
        const bool shouldHide = hidden.contains(hazard) || hazard == edited;
        EXPECT_EQ(Grid().IsRowHidden(r), shouldHide) << r;
    }
    // The edited row was current when the sort hid it, so the current cell has to end on a row
    // that still shows.
    EXPECT_FALSE(Grid().IsRowHidden(page.Core().GetCurrentCell().row));
}

// What is changed on the page is in its rows: leaving the page and coming back keeps the rows as they
// were (their order too) until the analysis changes elsewhere.
TEST_F(PageCommands, ComingBackToThePageRefillsOnlyWhenTheAnalysisChangedMeanwhile)
{
    const int row = HazardRowFrom(1);
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::HAZARD)));
    // Sorting enables the reset command and filling the rows disables it again, so its state tells
    // below whether the page was refilled.
    ASSERT_TRUE(page.OnCommand(AssessCommand::SORT_DESCENDING));
    ASSERT_TRUE(page.SetCellValue(AssessSource::PANE, AssessField::COMMENTS, u"Checked weekly"_s, -1, row));
    ASSERT_TRUE(Enabled(AssessCommand::RESET_ORDER));

    sheet.setCurrentIndex(0);
    sheet.setCurrentIndex(1);
    EXPECT_TRUE(Enabled(AssessCommand::RESET_ORDER)) << "the rows were filled again";

    sheet.setCurrentIndex(0);
    // Written straight into the record, with no notice sent, so the page has to find the
    // difference itself when it is shown again.
    HazardOf(HazardRowFrom(1))->m_comments = u"Changed elsewhere"_s;
    sheet.setCurrentIndex(1);
    EXPECT_FALSE(Enabled(AssessCommand::RESET_ORDER)) << "a changed analysis fills the rows again";
}

TEST_F(PageCommands, BackAtFullSizeTheGuideStripTakesTheGridsWidths)
{
    const int col = Col(AssessColumn::HAZARD);
    ASSERT_GT(col, 0);
    // The guide strip is told from the page's other grid views by its "id" property.
    CGridCore &guide = *[this] {
        CGridCore *strip = nullptr;
        for (auto *view : page.findChildren<CGridView *>()) {
            if (view->property("id").toInt() == CAssessmentPage::IDC_GUIDE_GRID)
                strip = &view->Grid();
        }
        return strip;
    }();
    // The same column number is used in both grids, so the strip must have that column.
    ASSERT_LE(col, guide.GetColCount());
    const int before = Grid().GetColWidth(col);
    EXPECT_EQ(guide.GetColWidth(col), before);

    page.ApplyZoom(150);
    // Widths are given and read at full size whatever the zoom, so the 40 added here are the 40
    // the strip takes over at 100%.
    ASSERT_TRUE(Grid().TrackColWidth(col, before + 40));
    EXPECT_EQ(guide.GetColWidth(col), before) << "the strip keeps its width while zoomed";
    page.ApplyZoom(100);
    EXPECT_EQ(guide.GetColWidth(col), before + 40);
    // At 100% it follows at once.
    ASSERT_TRUE(Grid().TrackColWidth(col, before + 10));
    EXPECT_EQ(guide.GetColWidth(col), before + 10);
}

TEST_F(PageCommands, WidthsLeftAtAnyZoomAreStoredAtFullSizeAndComeBack)
{
    // Another window over the same analysis, closed after the user's change.
    const auto showPage = [this](std::unique_ptr<CQuillestraPropertySheet> &other) {
        // The caller's pointer owns the sheet, and the page returned belongs to the sheet: it must
        // not be used once that pointer is reset.
        other = std::make_unique<CQuillestraPropertySheet>(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
        auto *shown = static_cast<CAssessmentPage *>(other->GetSheetPage(1));
        shown->ResetView(&doc);
        other->resize(1100, 600);
        other->setCurrentIndex(1);
        other->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(other.get()));
        return shown;
    };
    std::unique_ptr<CQuillestraPropertySheet> other;
    CAssessmentPage *second = showPage(other);
    CGridCore &grid = second->GridView().Grid();
    const int col = second->Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_GT(col, 0);
    second->ApplyZoom(200);
    // The user drags the border to 300 pixels on the screen: 150 at full size.
    ASSERT_TRUE(grid.TrackColWidth(col, 150));
    // The view counts columns from 0 and the grid from 1. At 200% the view shows 150 as 300
    // pixels.
    EXPECT_EQ(second->GridView().columnWidth(col - 1), 300);
    // Closing the window comes before the store is read, and it ends the life of second and grid.
    other.reset();
    EXPECT_EQ(GetSettingsStore().GetNumber(COLUMN_WIDTH, AssessColumn::COMMENTS), 150);

    // The next window starts with it.
    CAssessmentPage *third = showPage(other);
    EXPECT_EQ(third->GridView().Grid().GetColWidth(third->Core().FindColumn(AssessColumn::COMMENTS)), 150);
}

// A link is opened through the program's checked opener, by a click that does not start editing; with
// Alt held the cell is an ordinary cell.
TEST_F(PageCommands, AClickOnAHyperlinkOpensItThroughTheCheckedOpener)
{
    CScopedRecordingShellOpener opener;
    const int row = HazardRowFrom(1);
    const int col = Col(AssessColumn::HYPERLINK);
    ASSERT_GT(col, 0);
    ASSERT_TRUE(page.SetCellValue(AssessSource::PANE, AssessField::HYPERLINK, u"example.com/guards"_s, -1, row));
    CGridView &view = page.GridView();
    const QPoint at = CellCentre(row, col);

    // The hand cursor shows that the view has noticed the link under the pointer before the click
    // comes.
    QTest::mouseMove(view.viewport(), at);
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.viewport()->cursor().shape() == Qt::PointingHandCursor; }));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&opener] { return !opener->GetOpened().isEmpty(); }));
    EXPECT_EQ(opener->GetOpened(), QStringList{u"http://example.com/guards"_s});
    EXPECT_EQ(view.Delegate().GetActiveEditor(), nullptr);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::AltModifier, at);
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.Delegate().GetActiveEditor() != nullptr; }));
    EXPECT_EQ(opener->GetOpened().size(), 1);
}

// A Photos cell's undo step holds the set's place in the list. Once another window added a set before
// it, undo and redo would give the hazard another set than it had: the steps go with the old list, and
// the hazard keeps its set. A notice that changes no entry keeps them.
TEST_F(PageCommands, UndoNeverGivesAHazardAnotherPhotoSetAfterTheSetsChanged)
{
    CAnalysisInfo *root = doc.GetAnalysisInfo();
    // Appends a set of one photo. The cell's value is the set's position in the choice list, not
    // this id, so the two must be kept apart.
    const auto addSet = [root](const QString &name, qint32 id) {
        auto set = std::make_unique<CPhotoSetInfo>();
        set->SetName(name);
        set->SetId(id);
        set->GetPhotoIds().append(7);
        root->GetPhotoSets().Append(std::move(set));
    };
    addSet(u"Mango"_s, 900);
    addSet(u"Pear"_s, 901);
    BroadcastChange(ChangeKinds::PHOTO_SETS);
    const int row = HazardRowFrom(1);
    CHazardInfo *hazard = HazardOf(row);
    const int col = Col(AssessColumn::PHOTOS);
    // Picks both sets in turn, as a user would from the cell's list. This leaves undo steps that
    // hold positions, the later one leading from 901 back to 900.
    for (const qint32 id : {900, 901}) {
        const int position = page.Core().GetChoiceLists().GetPhotoSetPosition(id);
        Grid().BeginUserEdit(row, col);
        Grid().ReportControlChange(row, col, position);
        Grid().EndUserEdit(true, QString::number(position));
    }
    ASSERT_EQ(hazard->m_photos.GetId(), 901);
    page.GridView().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return page.GridView().hasFocus(); }));

    // The sets are the same as before, so the positions in the undo steps still hold.
    BroadcastChange(ChangeKinds::PHOTO_SETS);
    EXPECT_TRUE(Enabled(AssessCommand::UNDO));

    addSet(u"Apple"_s, 902);
    BroadcastChange(ChangeKinds::PHOTO_SETS);
    // The cell has to show the place of set 901 in the new list, whatever it was in the old one.
    EXPECT_EQ(Grid().GetValue(row, col), QString::number(page.Core().GetChoiceLists().GetPhotoSetPosition(901)));
    EXPECT_FALSE(Enabled(AssessCommand::UNDO));
    // The page still answers to the command but has no step to take back, so the hazard keeps set
    // 901.
    ASSERT_TRUE(page.OnCommand(AssessCommand::UNDO));
    EXPECT_EQ(hazard->m_photos.GetId(), 901);
    EXPECT_FALSE(Enabled(AssessCommand::REDO));
}
