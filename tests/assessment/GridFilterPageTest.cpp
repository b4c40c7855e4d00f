/*
 * Drives the assessment page's row filter as a user would, through its popup menu, its commands
 * and a criterion handed over by another page, and reads the outcome back from the grid. Every
 * test works on the open sample and compares the hidden state of each row with an expectation
 * computed separately from the row's hazard record or cell text. Header cells sit in row 0 and
 * data rows run from 1 to the row count. Criteria live in the page, so a test sets them by command
 * first and then checks rows, header colour and command state.
 */
#include "assessment/AssessmentPage.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessGridCommands.h"
#include "assessment/GridFilterMenu.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "reports/ReportContext.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class GridFilterPage : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        OpenSample();
        ShowSheet(560);
    }

    // The initial risk level index of a row's hazard; -1 for none.
    int InitialLevel(int row) const
    {
        const AssessRowRecord *record = page.Core().GetRowRecord(row);
        // Rows without a record or a hazard give -1. No level picked from the menu equals that, so
        // the tests expect such rows to be hidden by a level filter.
        return record && record->hazard
            ? ComputeRisk(page.Core().GetRiskModel(), 1, record->hazard->m_initialLevels).level
            : -1;
    }

    GridColor FilteredColor() const
    {
        // The setting and GridColor hold the outer two colour bytes in opposite order, so these
        // are swapped and the middle one stays: 0x112233 becomes 0x332211.
        const quint32 ref = page.Core().GetSettings().filteredColor;
        return ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
    }
};

} // namespace

TEST_F(GridFilterPage, ARiskLevelChosenFromTheMenuHidesTheOtherRowsAndColoursItsHeader)
{
    CGridCore &grid = page.GridView().Grid();
    const int rows = grid.GetRowCount();
    ASSERT_GT(rows, 2);
    // The level of the first hazard row, and its place among the menu's levels.
    int row = 1;
    while (row <= rows && InitialLevel(row) < 0)
        ++row;
    // Without any assessed hazard the loop ends at rows + 1, and the test stops here rather than
    // search the menu for level -1.
    ASSERT_LE(row, rows);
    const int level = InitialLevel(row);
    const SFilterMenuInputs inputs = FilterMenuInputsOf(page.Core());
    // Menu values are the level index plus one, because 0 is taken by "unspecified": level index 2
    // is looked up as value 3.
    const auto at = std::find_if(inputs.levels.begin(), inputs.levels.end(), [level](const SFilterChoice &choice) {
        return choice.value == level + 1;
    });
    ASSERT_NE(at, inputs.levels.end());
    const QString label = at->label;

    auto *button = FindControl<QToolButton>(&page, CAssessmentPage::IDC_FILTER_MENU);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QStringList titles;
    // Queued before the click below, because the popup takes over event handling while it is open.
    // The timer fires inside that time and steers the menu; titles is captured by reference and
    // read once the click has returned.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no filter menu";
            return;
        }
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                titles.append(action->text());
        }
        QTest::keyClick(menu, Qt::Key_I);
        QMenu *levels = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (levels = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != menu; }, 2000)) {
            ADD_FAILURE() << "no level popup";
            // Closing the top menu on a timeout lets the pending click return, so the test fails
            // instead of hanging.
            menu->close();
            return;
        }
        for (QAction *action : levels->actions()) {
            // Making the entry active first means that Return triggers this level and not
            // whichever entry the popup starts on.
            if (action->text() == label)
                levels->setActiveAction(action);
        }
        QTest::keyClick(levels, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_TRUE(titles.contains(u"&Hazard"_s));
    EXPECT_TRUE(page.GetFilterCriteria().Has(GridFilterKind::INITIAL_LEVEL));
    int hidden = 0;
    for (int r = 1; r <= rows; ++r) {
        EXPECT_EQ(grid.IsRowHidden(r), InitialLevel(r) != level) << r;
        hidden += grid.IsRowHidden(r) ? 1 : 0;
    }
    // If all rows shared one level, the loop above would pass without the filter hiding anything.
    EXPECT_GT(hidden, 0);
    // The current cell must not be left on a row that the filter has hidden.
    EXPECT_FALSE(grid.IsRowHidden(page.Core().GetCurrentCell().row));
    const int levelCol = page.Core().FindColumn(AssessColumn::INITIAL_RISK_LEVEL);
    EXPECT_EQ(grid.GetComposedStyle(0, levelCol).interior, FilteredColor());
    EXPECT_NE(grid.GetComposedStyle(0, page.Core().FindColumn(AssessColumn::HAZARD)).interior, FilteredColor());

    // Clear Filter shows every row again and takes the colour away.
    QAction clear;
    // The return value tells that the page handles the command, while the enabled state is written
    // to the action passed in. The call therefore still returns true below, when there is nothing
    // left to clear.
    ASSERT_TRUE(page.UpdateCommand(CGridFilterMenu::ID_CLEAR_FILTER, clear));
    EXPECT_TRUE(clear.isEnabled());
    ASSERT_TRUE(page.OnCommand(CGridFilterMenu::ID_CLEAR_FILTER));
    for (int r = 1; r <= rows; ++r)
        EXPECT_FALSE(grid.IsRowHidden(r)) << r;
    EXPECT_NE(grid.GetComposedStyle(0, levelCol).interior, FilteredColor());
    ASSERT_TRUE(page.UpdateCommand(CGridFilterMenu::ID_CLEAR_FILTER, clear));
    EXPECT_FALSE(clear.isEnabled());
}

TEST_F(GridFilterPage, FilterBySelectedItemKeepsTheRowsOfTheCurrentCellsValue)
{
    CGridCore &grid = page.GridView().Grid();
    const int rows = grid.GetRowCount();
    const int categoryCol = page.Core().FindColumn(AssessColumn::CATEGORY);
    ASSERT_GT(categoryCol, 0);
    grid.SetCurrentCell(1, categoryCol);
    const QString value = grid.GetValue(1, categoryCol);
    int others = 0;
    for (int r = 1; r <= rows; ++r)
        others += grid.GetValue(r, categoryCol) != value ? 1 : 0;
    // At least one row must differ from row 1, or filtering by its value would hide nothing.
    ASSERT_GT(others, 0);
    QAction add;
    ASSERT_TRUE(page.UpdateCommand(CGridFilterMenu::ID_ADD_SELECTED, add));
    EXPECT_TRUE(add.isEnabled());
    ASSERT_TRUE(page.OnCommand(CGridFilterMenu::ID_FILTER_BY_SELECTED));
    for (int r = 1; r <= rows; ++r)
        EXPECT_EQ(grid.IsRowHidden(r), grid.GetValue(r, categoryCol) != value) << r;
    // The current column now has its criterion, so there is nothing to add from this cell and the
    // command is disabled.
    ASSERT_TRUE(page.UpdateCommand(CGridFilterMenu::ID_ADD_SELECTED, add));
    EXPECT_FALSE(add.isEnabled());
    // Removing works on the current cell's column. That was the only criterion, so none remains.
    ASSERT_TRUE(page.OnCommand(CGridFilterMenu::ID_REMOVE_SELECTED));
    EXPECT_FALSE(page.GetFilterCriteria().HasAny());
}

// Sorting the filtered rows either way and back to the fill order keeps the filter's rows hidden and the
// current hazard current.
TEST_F(GridFilterPage, SortsKeepTheFilteredRowsHiddenAndTheCurrentHazard)
{
    CGridCore &grid = page.GridView().Grid();
    const int rows = grid.GetRowCount();
    const int categoryCol = page.Core().FindColumn(AssessColumn::CATEGORY);
    const int hazardCol = page.Core().FindColumn(AssessColumn::HAZARD);
    ASSERT_TRUE(grid.SetCurrentCell(1, categoryCol));
    const QString value = grid.GetValue(1, categoryCol);
    ASSERT_TRUE(page.OnCommand(CGridFilterMenu::ID_FILTER_BY_SELECTED));
    // Row 1 supplied the filter value, so it is still visible and can be made current in another
    // column.
    ASSERT_TRUE(grid.SetCurrentCell(1, hazardCol));
    // The hazard's address identifies it across the sorts, whereas its row number may change with
    // each one.
    const CHazardInfo *current = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(current, nullptr);
    for (const int command :
        {AssessCommand::SORT_DESCENDING, AssessCommand::SORT_ASCENDING, AssessCommand::RESET_ORDER}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(page.OnCommand(command));
        // Cell values are read afresh after each command, since a row number may now stand for
        // another record.
        for (int r = 1; r <= rows; ++r)
            EXPECT_EQ(grid.IsRowHidden(r), grid.GetValue(r, categoryCol) != value) << r;
        int row = 0, col = 0;
        ASSERT_TRUE(grid.GetCurrentCell(&row, &col));
        EXPECT_EQ(page.Core().GetRowRecord(row)->hazard, current);
        EXPECT_EQ(col, hazardCol);
    }
}

// A criterion another page sets while this one is not shown waits for the page and is then applied.
TEST_F(GridFilterPage, ACriterionFromAnotherPageIsAppliedWhenThePageShows)
{
    CGridCore &grid = page.GridView().Grid();
    const int rows = grid.GetRowCount();
    sheet.setCurrentIndex(0);
    // A control system no hazard of the sample is assigned: every row goes.
    page.SetPendingCriterion(int(GridFilterKind::CONTROL_SYSTEM), u"424242"_s);
    // The criterion is only pending here; it must not count before the page is shown.
    EXPECT_FALSE(page.GetFilterCriteria().HasAny());
    sheet.setCurrentIndex(1);
    // The value was handed over as text and comes back as a number, as this kind is compared by
    // id.
    EXPECT_EQ(page.GetFilterCriteria().GetValue(GridFilterKind::CONTROL_SYSTEM), 424242);
    for (int r = 1; r <= rows; ++r)
        EXPECT_TRUE(grid.IsRowHidden(r)) << r;

    // Another analysis loaded starts unfiltered.
    page.ResetView(&doc);
    page.RefreshGrid(false, false);
    EXPECT_FALSE(page.GetFilterCriteria().HasAny());
    // The row count is read again because the grid has been refreshed since rows was taken.
    for (int r = 1; r <= grid.GetRowCount(); ++r)
        EXPECT_FALSE(grid.IsRowHidden(r)) << r;
}
