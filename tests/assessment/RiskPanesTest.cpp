/*
 * Drives the assessment page's risk panes with simulated clicks and keys and checks what reaches
 * the hazard record, the page grid's risk text and colour, the undo steps and the risk scoring
 * window. The fixture opens the sample, shows the sheet and finds the first row that has a hazard.
 * A test then makes a cell of that row current, and the cell's column decides which pane the page
 * shows. Expected scores are asked of the document's risk model, so a test turns a pane row into a
 * position and the position into a model level before comparing. In the risk level panes, position
 * p lies in row p + 2.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessGridCommands.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskFactorPane.h"
#include "assessment/panes/RiskGridView.h"
#include "assessment/panes/SafeguardPane.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridTableModel.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/GdiPlusPreviewDlg.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A numeric key of the settings store, like the 91 and 92 read below for the window's place.
constexpr int IGNORE_READ_ONLY_RISK = 51;

// The sample analysis on the assessment page, its first hazard row current, a pane under it.
class RiskPanes : public CSamplePageTest
{
protected:
    // An ASSERT that fails here ends the set-up, and googletest then skips the test body, so the
    // tests may use row and hazard without checking them again.
    void SetUp() override
    {
        const int on = 1;
        // Stored before the sample opens, so that the page finds the value from its first look at
        // the settings.
        settings.Store().SetValue(IGNORE_READ_ONLY_RISK, &on, nullptr);
        OpenSample();
        ShowSheet(700);
        CGridCore &grid = page.GridView().Grid();
        // Rows without a hazard are passed over. When no row has one, row ends at the row count
        // plus one, which the next assertion stops before the record is read.
        for (row = 1; row <= grid.GetRowCount() && !page.Core().GetRowRecord(row)->hazard; ++row) { }
        ASSERT_LE(row, grid.GetRowCount());
        // Borrowed, not owned. The tests read it again after clicks, undo and redo, so those have
        // to change this same record in place and not replace it.
        hazard = page.Core().GetRowRecord(row)->hazard;
    }

    // Makes the hazard row's cell current in the column; returns the pane the page shows for it.
    template <typename Pane>
    Pane *MoveTo(int columnId)
    {
        // Columns are looked up by id and not by a fixed number; a result of 0 or less counts as
        // not found.
        const int col = page.Core().FindColumn(columnId);
        EXPECT_GT(col, 0);
        EXPECT_TRUE(page.GridView().Grid().SetCurrentCell(row, col));
        // The cast gives null when the page shows another kind of pane or none. The checks here
        // are EXPECTs because an ASSERT cannot leave a function that returns a value, so callers
        // test the pointer themselves.
        auto *pane = dynamic_cast<Pane *>(page.DetailsPanes().GetShownPane());
        EXPECT_TRUE(pane && pane->isVisible());
        return pane;
    }

    // The risk pane the page shows for the hazard row's cell in the column, and the pane's grid.
    std::pair<CDetailsPaneDlg *, CRiskGridView *> RiskPaneAt(int columnId)
    {
        // Asking for the common base class lets one loop run over factor panes and risk level
        // panes alike. The view is null whenever the pane is.
        auto *pane = MoveTo<CDetailsPaneDlg>(columnId);
        return {pane, pane ? pane->findChild<CRiskGridView *>() : nullptr};
    }

    // The click goes to the viewport, since that widget of an item view takes the mouse and
    // visualRect uses its coordinates. A failed ASSERT leaves this helper alone; the calling test
    // runs on.
    void Click(CRiskGridView &view, int row, int col)
    {
        const QRect cell = view.visualRect(view.Model().IndexOfCell(row, col));
        ASSERT_TRUE(cell.isValid()) << row << ", " << col;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    }

    QString RiskLevelText() const { return page.GridView().Grid().GetValue(row, RiskCol()); }
    // Reads the composed style, not the cell's own one, and gives 0 when no interior colour is
    // set.
    GridColor RiskLevelColour() const
    {
        return page.GridView().Grid().GetComposedStyle(row, RiskCol()).interior.value_or(0);
    }
    int RiskCol() const { return page.Core().FindColumn(AssessColumn::INITIAL_RISK_LEVEL); }
    // CalcRiskLevel takes the factors by reference, so it gets copies and the caller's levels stay
    // as they are. The result is -1 when the model gives no risk for them. Phase 1 goes with the
    // initial levels, phase 2 with the final ones.
    int RiskOf(const std::array<qint32, 3> &levels, int phase = 1) const
    {
        int f1 = levels[0], f2 = levels[1], f3 = levels[2], risk = -1;
        return doc.GetRiskModel()->CalcRiskLevel(phase, f1, f2, f3, risk) ? risk : -1;
    }

    // A row of the page's grid, counted from 1, and not a row of a pane's grid.
    int row = 1;
    CHazardInfo *hazard = nullptr;
};

} // namespace

// Follows one click from the pane to the hazard's level, the pane's own level and the risk cell's
// text and colour, then lets one Undo bring the former state back.
TEST_F(RiskPanes, AClickOnAFactorLevelScoresTheHazardInOneUndoStep)
{
    auto *shown = MoveTo<CPreRiskPane>(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_NE(shown, nullptr);
    CPreRiskPane &pane = *shown;
    auto *view = FindControl<CRiskGridView>(&page, CPreRiskPane::IDC_GRID);
    // The control found by its id from the page has to be the very view of the shown pane.
    ASSERT_EQ(view, &pane.GetGridView());
    // Watches the model's signals for as long as it lives, so it also covers the changes made by
    // the click and the undo. In this mode it logs a broken model rule as a warning and does not
    // fail the test.
    QAbstractItemModelTester tester(&view->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const CRiskMatrixLayout &layout = pane.GetGrid().GetLayout();
    ASSERT_FALSE(layout.IsEmpty());
    const std::array<qint32, 3> before = hazard->m_initialLevels;
    const QString levelBefore = RiskLevelText();
    const GridColor colourBefore = RiskLevelColour();

    // A level of the first factor whose risk differs from the hazard's.
    const CRiskModelBase &system = *doc.GetRiskModel();
    // 0 stands for no row found, which is free because the search starts at row 2, below the
    // titles.
    int target = 0;
    std::array<qint32, 3> expected = before;
    for (int r = 2; r <= layout.GetRowCount() && target == 0; ++r) {
        std::array<qint32, 3> levels = before;
        // What a click on this cell would choose, one optional position per factor. A cell without
        // a position for the first factor is no candidate.
        const auto chosen = layout.ChosenPositions(r, 1);
        if (!chosen[0])
            continue;
        levels[0] = system.GetLevelIndex(1, 1, *chosen[0]);
        // A different level is not enough: two levels can score the same risk, and then the text
        // and colour checked below would not change. The second test drops levels the model cannot
        // score.
        if (RiskOf(levels) != RiskOf(before) && RiskOf(levels) >= 0) {
            target = r;
            expected = levels;
        }
    }
    ASSERT_NE(target, 0) << "no level of the first factor changes the sample's risk";
    CGridCore &grid = page.GridView().Grid();
    // Compared again after the Undo. If nothing could be undone before the click and the click
    // made two steps, one Undo would leave a step behind and the values would differ.
    const bool couldUndo = grid.CanUndo();

    Click(*view, target, 1);
    EXPECT_EQ(hazard->m_initialLevels[0], expected[0]);
    EXPECT_EQ(pane.GetGrid().GetLevels()[0], expected[0]);
    EXPECT_NE(RiskLevelText(), levelBefore);
    EXPECT_NE(RiskLevelColour(), colourBefore);
    ASSERT_TRUE(grid.CanUndo());

    ASSERT_TRUE(grid.Undo());
    // Undo runs on the page's grid, yet it has to restore all three levels in the record and not
    // just the cell's text.
    EXPECT_EQ(hazard->m_initialLevels, before);
    EXPECT_EQ(RiskLevelText(), levelBefore);
    EXPECT_EQ(RiskLevelColour(), colourBefore);
    EXPECT_EQ(grid.CanUndo(), couldUndo) << "the click was one undo step";
}

// The sample's first hazard has final levels of its own: choosing another initial level leaves them, as
// in an analysis where the user set them by hand.
TEST_F(RiskPanes, TheSamplesOwnFinalLevelsStayWhenAnInitialLevelIsChosen)
{
    // These assertions pin the sample: the first hazard needs a final level that is set, so not
    // negative, and that differs from the initial one.
    ASSERT_EQ(hazard->GetName(), u"Crushing"_s);
    ASSERT_NE(hazard->m_finalLevels[0], hazard->m_initialLevels[0]);
    ASSERT_GE(hazard->m_finalLevels[0], 0);
    const std::array<qint32, 3> final = hazard->m_finalLevels;
    const qint32 initial = hazard->m_initialLevels[0];
    auto *pane = MoveTo<CPreRiskPane>(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_NE(pane, nullptr);
    const CRiskMatrixLayout &layout = pane->GetGrid().GetLayout();
    int target = 0;
    for (int r = 2; r <= layout.GetRowCount() && target == 0; ++r) {
        const auto chosen = layout.ChosenPositions(r, 1);
        // Another level suffices here, whatever its risk, because the test compares levels and not
        // the risk cell.
        if (chosen[0] && doc.GetRiskModel()->GetLevelIndex(1, 1, *chosen[0]) != hazard->m_initialLevels[0])
            target = r;
    }
    ASSERT_NE(target, 0);

    Click(pane->GetGridView(), target, 1);
    EXPECT_NE(hazard->m_initialLevels[0], initial);
    EXPECT_EQ(hazard->m_finalLevels, final);
}

// From the corner where the pane parks it, the first arrow key enters the grid at the hazard's level and
// leaves it as it is; the next ones choose the levels they move to.
TEST_F(RiskPanes, TheArrowKeysMoveOnFromTheHazardsLevel)
{
    const CRiskModelBase &system = *doc.GetRiskModel();
    // One pass for a factor pane and one for a risk level pane, both on the final levels, hence
    // phase 2 in the calls below.
    for (const int column : {AssessColumn::FINAL_FACTOR_1, AssessColumn::FINAL_RISK_LEVEL}) {
        SCOPED_TRACE(column);
        const auto [pane, view] = RiskPaneAt(column);
        ASSERT_TRUE(pane && view);
        // Null in the risk level pass; the two lambdas use that to tell the panes apart.
        auto *factors = dynamic_cast<CRiskFactorPane *>(pane);
        // The level the first column shows in a row, and the hazard's.
        const auto levelAt = [&](int r) {
            // A factor pane's layout knows which position a row shows. In a risk level pane row 2
            // holds position 0, so the position is r - 2 and the factor number passed is 0.
            return factors ? system.GetLevelIndex(2, 1, factors->GetGrid().GetLayout().GetLevelAtRow(1, r))
                           : system.GetLevelIndex(2, 0, r - 2);
        };
        const auto hazardLevel = [&] { return factors ? hazard->m_finalLevels[0] : RiskOf(hazard->m_finalLevels, 2); };
        const int before = hazardLevel();
        ASSERT_GE(before, 0) << "the sample scores its first hazard after reduction";
        int marked = 0;
        for (int r = 2; r <= view->Grid().GetRowCount() && marked == 0; ++r) {
            // Finds the row that shows the hazard's present level, where the first key has to
            // land.
            if (levelAt(r) == before)
                marked = r;
        }
        ASSERT_GT(marked, 0);

        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        // Hides the fixture's member of the same name: this is a row of the pane's grid.
        int row = 0;
        int col = 0;
        view->Grid().GetCurrentCell(&row, &col);
        EXPECT_EQ(std::pair(row, col), std::pair(marked, 1));
        EXPECT_EQ(hazardLevel(), before);
        // Steps towards a row that holds a level. From row 4, Up leads to row 3; row 2 has just
        // the titles above it, so from there the key is Down.
        const bool up = marked > 2;
        QTest::keyClick(view, up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(hazardLevel(), levelAt(up ? marked - 1 : marked + 1));
    }
}

// Tab and Shift+Tab leave a risk pane's grid as they leave any control, Tab for the pane's buttons:
// they never move on to another level, which would score the hazard.
TEST_F(RiskPanes, TabLeavesTheRiskGridsAndChoosesNothing)
{
    // Qt gives a widget the keyboard focus only in the active window, so the hasFocus checks need
    // the sheet activated first.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    for (const int column : {AssessColumn::INITIAL_FACTOR_1, AssessColumn::INITIAL_RISK_LEVEL}) {
        SCOPED_TRACE(column);
        const auto [pane, view] = RiskPaneAt(column);
        ASSERT_TRUE(pane && view);
        // Qt reports Shift+Tab as the key Backtab with the Shift modifier, not as Tab.
        for (const auto &[key, modifiers] :
            {std::pair(Qt::Key_Tab, Qt::NoModifier), std::pair(Qt::Key_Backtab, Qt::ShiftModifier)}) {
            view->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
            // Enters the grid first, so that Tab is pressed on a level's cell. The levels are read
            // after this key, which leaves Tab as the one thing that could change them.
            QTest::keyClick(view, Qt::Key_Down);
            const std::array<qint32, 3> scored = hazard->m_initialLevels;
            QTest::keyClick(view, key, modifiers);
            EXPECT_EQ(hazard->m_initialLevels, scored);
            EXPECT_FALSE(view->hasFocus()) << "the focus stays in the grid";
            // Shift+Tab just has to leave the grid; where it goes is checked for Tab alone.
            if (key == Qt::Key_Tab) {
                auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
                EXPECT_TRUE(button && button->parentWidget() == pane) << "Tab goes on to the pane's buttons";
            }
        }
    }
}

// The hazard's risk is worked out from its three levels, so choosing a risk level has to change
// those levels until the model scores them as chosen.
TEST_F(RiskPanes, AClickOnARiskLevelSetsIt)
{
    ASSERT_FALSE(page.Core().IsRiskLevelReadOnly(1));
    auto *shown = MoveTo<CSafeguardPane>(AssessColumn::INITIAL_RISK_LEVEL);
    ASSERT_NE(shown, nullptr);
    CSafeguardPane &pane = *shown;
    ASSERT_EQ(pane.GetPaneGroup(), 4);
    auto *view = FindControl<CRiskGridView>(&pane, CSafeguardPane::IDC_GRID);
    ASSERT_NE(view, nullptr);
    QAbstractItemModelTester tester(&view->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const CRiskModelBase &system = *doc.GetRiskModel();
    const int current = RiskOf(hazard->m_initialLevels);
    const int levels = pane.GetGrid().GetLayout().GetLevelCount();
    ASSERT_GT(levels, 1);
    // Takes the first position that is not the present level. If position 0 is the hazard's,
    // position 1 is used and row 3 is clicked.
    const int position = system.GetLevelIndex(1, 0, 0) == current ? 1 : 0;
    const int chosen = system.GetLevelIndex(1, 0, position);

    Click(*view, position + 2, 1);
    EXPECT_EQ(RiskOf(hazard->m_initialLevels), chosen);
    EXPECT_EQ(pane.GetGrid().GetLevel(), chosen);
    EXPECT_TRUE(pane.GetGrid().IsMarked(position + 2, 1));

    // Disabled (a read-only risk level, a row without a hazard), the pane takes no click.
    pane.EnableControls(false);
    ASSERT_FALSE(pane.GetGrid().IsSelectable());
    const std::array<qint32, 3> scored = hazard->m_initialLevels;
    // Clicks the other of the first two levels, so that a click taken by mistake would change the
    // score.
    Click(*view, (position == 0 ? 1 : 0) + 2, 1);
    EXPECT_EQ(hazard->m_initialLevels, scored);
}

// Undo and redo in the grid give the hazard its former risk level back, and take it again, while the
// safeguard pane shows: the pane marks the hazard's level, and a click on the level just taken back
// chooses it again.
TEST_F(RiskPanes, TheSafeguardPaneFollowsAnUndoAndTakesTheSameLevelAgain)
{
    auto *pane = MoveTo<CSafeguardPane>(AssessColumn::INITIAL_RISK_LEVEL);
    ASSERT_NE(pane, nullptr);
    CRiskGridView &view = pane->GetGridView();
    const CRiskModelBase &system = *doc.GetRiskModel();
    const int before = RiskOf(hazard->m_initialLevels);
    ASSERT_GE(before, 0) << "the sample scores its first hazard";
    const int position = system.GetLevelIndex(1, 0, 0) == before ? 1 : 0;
    const int chosen = system.GetLevelIndex(1, 0, position);
    Click(view, position + 2, 1);
    ASSERT_EQ(RiskOf(hazard->m_initialLevels), chosen);

    CGridView &grid = page.GridView();
    // The shortcuts are sent to the page's grid, not to the pane, so the pane hears of the change
    // from outside.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(RiskOf(hazard->m_initialLevels), before);
    // It has to be the same object: pane and view are used again below and would dangle if the
    // page had built a new pane.
    ASSERT_EQ(page.DetailsPanes().GetShownPane(), pane);
    EXPECT_EQ(pane->GetGrid().GetLevel(), before);
    EXPECT_FALSE(pane->GetGrid().IsMarked(position + 2, 1));
    QTest::keyClick(&grid, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(RiskOf(hazard->m_initialLevels), chosen);
    EXPECT_EQ(pane->GetGrid().GetLevel(), chosen);
    // Leaves the hazard at its former level, so the click below asks for the level just undone.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(pane->GetGrid().GetLevel(), before);

    // The same cell as in the first click. The choice has to count even if the pane's grid still
    // holds that cell as current.
    Click(view, position + 2, 1);
    EXPECT_EQ(RiskOf(hazard->m_initialLevels), chosen);
    EXPECT_EQ(pane->GetGrid().GetLevel(), chosen);
}

// A level chosen in a risk pane keeps the focus in the pane's grid, which holds no text of its own:
// Edit > Undo and Redo take the choice back and bring it again from there, as from the grid.
TEST_F(RiskPanes, UndoAndRedoReachAChoiceFromTheRiskPanes)
{
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    const CRiskModelBase &system = *doc.GetRiskModel();
    for (const int column : {AssessColumn::INITIAL_FACTOR_1, AssessColumn::INITIAL_RISK_LEVEL}) {
        SCOPED_TRACE(column);
        // The first pass ends with its choice redone, so the hazard's levels are read anew in the
        // second pass.
        const auto [pane, view] = RiskPaneAt(column);
        ASSERT_TRUE(pane && view);
        // A level in the first column that is not the hazard's.
        const std::array<qint32, 3> before = hazard->m_initialLevels;
        int target = 0;
        auto *factors = dynamic_cast<CRiskFactorPane *>(pane);
        for (int r = 2; r <= view->Grid().GetRowCount() && target == 0; ++r) {
            if (factors) {
                const int position = factors->GetGrid().GetLayout().GetLevelAtRow(1, r);
                // A row that shows no level of the first factor gives a negative position and is
                // passed over.
                if (position >= 0 && system.GetLevelIndex(1, 1, position) != before[0])
                    target = r;
            } else if (system.GetLevelIndex(1, 0, r - 2) != RiskOf(before)) {
                target = r;
            }
        }
        ASSERT_NE(target, 0);
        Click(*view, target, 1);
        const std::array<qint32, 3> chosen = hazard->m_initialLevels;
        ASSERT_NE(chosen, before);
        // With the focus here and not in the page's grid, the commands below have to find their
        // way through the page.
        ASSERT_EQ(QApplication::focusWidget(), view);

        QAction undo;
        ASSERT_TRUE(page.UpdateCommand(AssessCommand::UNDO, undo));
        EXPECT_TRUE(undo.isEnabled());
        ASSERT_TRUE(page.OnCommand(AssessCommand::UNDO));
        EXPECT_EQ(hazard->m_initialLevels, before);
        QAction redo;
        ASSERT_TRUE(page.UpdateCommand(AssessCommand::REDO, redo));
        EXPECT_TRUE(redo.isEnabled());
        ASSERT_TRUE(page.OnCommand(AssessCommand::REDO));
        EXPECT_EQ(hazard->m_initialLevels, chosen);
    }
}

// Follows the window through showing, moving, hiding and the making of its successor, with the
// settings store carrying the place from one to the other.
TEST_F(RiskPanes, TheRssButtonShowsTheRiskScoringSystemViewWhereItWasLeft)
{
    auto *pane = MoveTo<CPostRiskPane>(AssessColumn::FINAL_FACTOR_1);
    ASSERT_NE(pane, nullptr);
    auto *rss = FindControl<QPushButton>(pane, CRiskFactorPane::IDC_RSS);
    ASSERT_NE(rss, nullptr);
    EXPECT_TRUE(rss->isVisible());
    EXPECT_FALSE(rss->icon().isNull());
    EXPECT_TRUE(rss->toolTip().contains(u"View Risk Scoring System"_s));
    CGdiPlusPreviewDlg *view = page.GetRiskScoringWindow();
    // The window exists before it is first shown; the button just makes it visible.
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());

    QTest::mouseClick(rss, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(view->windowTitle(), u"Risk Scoring System View"_s);
    EXPECT_TRUE(view->HasImage());
    EXPECT_EQ(view->GetImage().size(), QSize(400, 300)) << "the built-in picture of a system without one";
    EXPECT_TRUE(page.IsRiskScoringWindowVisible());

    view->move(140, 90);
    // The window system may report a move late, so the test waits up to 1000 ms before it hides
    // the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->pos() == QPoint(140, 90); }, 1000));
    // Hiding writes the place to the store: 140 across under 91 and 90 down under 92.
    page.ShowRiskScoringWindow(0);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(settings.Store().GetNumber(91), 140);
    EXPECT_EQ(settings.Store().GetNumber(92), 90);

    // The next view, made with the columns, opens there.
    ASSERT_TRUE(page.RefreshGrid(true, false));
    // Fetched again after the refresh, because the pointer in view belongs to the former window.
    CGdiPlusPreviewDlg *again = page.GetRiskScoringWindow();
    page.ShowRiskScoringWindow(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(again->pos(), QPoint(140, 90));
}

// The link is looked up from the page, as it lies outside the risk pane, and opens the same window
// as the pane's button.
TEST_F(RiskPanes, TheNavigationPanesLinkShowsTheRiskScoringSystemView)
{
    MoveTo<CPreRiskPane>(AssessColumn::INITIAL_FACTOR_1);
    auto *link = FindControl<QWidget>(&page, PaneControls::VIEW_RISK_SCORING);
    ASSERT_NE(link, nullptr);
    // The link may appear a little after the cell changes, and a hidden widget could not take the
    // click.
    ASSERT_TRUE(QTest::qWaitFor([link] { return link->isVisible(); }));
    EXPECT_TRUE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    CGdiPlusPreviewDlg *view = page.GetRiskScoringWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_TRUE(page.IsRiskScoringWindowVisible());
}
