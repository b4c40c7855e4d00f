/*
 * Runs the grid spell walker against an in-memory grid and a scripted spelling engine, and checks
 * the order of cells, the write-backs, the problem marks, the counts and the way a run ends. A
 * test fills the grid's texts, wraps an engine in the callback the walker takes and starts a
 * whole-grid or range check. It then compares what the engine was given, what the grid recorded
 * and what the walker returned or counted. Rows and columns are numbered from 1.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "assessment/GridSpellWalker.h"

namespace {

// A grid of rows × cols texts; columns 2 and 4 are the checked ones unless a test says otherwise.
class CFakeGrid : public IGridSpellTarget
{
public:
    CFakeGrid(int rows, int cols)
        : m_rows(rows)
        , m_cols(cols)
    {
    }
    int GetRowCount() const override { return m_rows; }
    int GetColCount() const override { return m_cols; }
    bool IsCheckedColumn(int col) const override { return checked.count(col) != 0; }
    // A cell without an entry reads as a null QString, so tests list just the cells that hold
    // text.
    QString GetCellText(int row, int col) const override
    {
        const auto found = texts.find({row, col});
        return found == texts.end() ? QString() : found->second;
    }
    // A refused write leaves the old text in place and is not added to written. The limit itself
    // still fits: with 9, "the guard" (9 characters) is stored and "these guard" (11) is refused.
    bool WriteCellText(int row, int col, const QString &text) override
    {
        if (limit > 0 && text.size() > limit) {
            ++refused;
            return false;
        }
        texts[{row, col}] = text;
        written.emplace_back(row, col);
        return true;
    }
    // Marks are recorded with their cell, removals are only counted; a test compares the two to
    // see that no mark stays behind.
    void MarkProblemCell(int row, int col, bool mark) override
    {
        if (mark)
            marked.emplace_back(row, col);
        else
            ++unmarked;
    }

    std::set<int> checked{2, 4};
    std::map<std::pair<int, int>, QString> texts;
    std::vector<std::pair<int, int>> written;
    std::vector<std::pair<int, int>> marked;
    int unmarked = 0;
    int limit = 0; // texts longer than this are refused; 0: none
    int refused = 0;

private:
    int m_rows;
    int m_cols;
};

// Asks about "teh" (and corrects it as the dialog would), auto-corrects "adn" without asking, and
// stands for a cancelled dialog at "stop".
struct SFakeEngine
{
    // Texts as they came in, before any correction, one entry per call.
    std::vector<QString> seen;
    bool operator()(QString &text, const std::function<void()> &showProblem)
    {
        seen.push_back(text);
        // Runs before the question, so a cell whose only error is "adn" changes without
        // showProblem being called.
        text.replace(QStringLiteral("adn"), QStringLiteral("and"));
        if (text.contains(QStringLiteral("teh")) || text.contains(QStringLiteral("stop"))) {
            showProblem();
            if (text.contains(QStringLiteral("stop"))) {
                // The altered text goes out together with false. A walker that wrote back a
                // cancelled cell would leave this string in the grid, and the cancel test would
                // see it.
                text = QStringLiteral("changed before cancel");
                return false;
            }
            text.replace(QStringLiteral("teh"), QStringLiteral("the"));
        }
        return true;
    }
};

// The callback refers to the caller's engine instead of copying it, so seen can be read after the
// run. The engine has to outlive the walker.
GridSpellCheck Use(SFakeEngine &engine)
{
    return [&engine](QString &text, const std::function<void()> &show) { return engine(text, show); };
}

} // namespace

TEST(GridSpellWalker, WholeGridWrapsFromTheCurrentCellAndVisitsEveryCheckedCellOnce)
{
    CFakeGrid grid(3, 5);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 5; ++col)
            grid.texts[{row, col}] = QStringLiteral("r%1c%2").arg(row).arg(col);
    }
    SFakeEngine engine;
    CGridSpellWalker walker(grid, Use(engine));
    const SGridSpellEnd end = walker.CheckWholeGrid(2, 4, false);
    EXPECT_FALSE(end.nothingToCheck);
    EXPECT_FALSE(end.cancelled);
    // From row 2 of column 4 the pass goes down that column, wraps to column 2 from top to bottom,
    // and ends with row 1 of column 4, the cell above the start. That is 3 rows × 2 checked
    // columns = 6 visits.
    const std::vector<QString> order{QStringLiteral("r2c4"),
        QStringLiteral("r3c4"),
        QStringLiteral("r1c2"),
        QStringLiteral("r2c2"),
        QStringLiteral("r3c2"),
        QStringLiteral("r1c4")};
    EXPECT_EQ(engine.seen, order);
    EXPECT_EQ(walker.GetCounts().visited, 6);
}

TEST(GridSpellWalker, FromTheRememberedCellStartsAtTheTopOfTheFirstCheckedColumn)
{
    CFakeGrid grid(2, 5);
    grid.texts[{1, 2}] = QStringLiteral("a");
    grid.texts[{2, 4}] = QStringLiteral("b");
    grid.texts[{1, 1}] = QStringLiteral("unchecked column");
    SFakeEngine engine;
    CGridSpellWalker walker(grid, Use(engine));
    // The cell passed in is the one holding "b". A run starting there would show the engine "b"
    // before "a", so the order tells the two ways of starting apart.
    walker.CheckWholeGrid(2, 4, true);
    EXPECT_EQ(engine.seen, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(GridSpellWalker, SkipsEmptyCellsAndWritesBackOnlyChangedTexts)
{
    CFakeGrid grid(3, 4);
    grid.texts[{1, 2}] = QStringLiteral("fine");
    grid.texts[{2, 2}] = QStringLiteral("teh guard");
    grid.texts[{3, 4}] = QStringLiteral("lock adn tag");
    SFakeEngine engine;
    CGridSpellWalker walker(grid, Use(engine));
    walker.CheckWholeGrid(1, 1, true);
    EXPECT_EQ(grid.GetCellText(2, 2), QStringLiteral("the guard"));
    EXPECT_EQ(grid.GetCellText(3, 4), QStringLiteral("lock and tag"));
    // "fine" also went through the engine but came back unchanged, so it is not written.
    EXPECT_EQ(grid.written, (std::vector<std::pair<int, int>>{{2, 2}, {3, 4}}));
    // Only the word asked about marks its cell, and the mark goes again after the dialog.
    EXPECT_EQ(grid.marked, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(grid.unmarked, 1);
    const SGridSpellCounts &counts = walker.GetCounts();
    // Visited includes empty cells: 3 rows × columns 2 and 4 = 6. Three of them hold text, two end
    // up different, and only "teh" called showProblem.
    EXPECT_EQ(counts.visited, 6);
    EXPECT_EQ(counts.withText, 3);
    EXPECT_EQ(counts.changed, 2);
    EXPECT_EQ(counts.problems, 1);
}

TEST(GridSpellWalker, ACorrectionTheCellRefusesKeepsItsTextAndIsAskedAgain)
{
    CFakeGrid grid(2, 4);
    grid.limit = 9;
    grid.texts[{1, 2}] = QStringLiteral("teh guard");
    grid.texts[{2, 2}] = QStringLiteral("teh bolt");
    // The first answer is too long for the cell; asked again, the user picks one that fits.
    int asked = 0;
    CGridSpellWalker walker(grid, [&asked](QString &text, const std::function<void()> &showProblem) {
        if (!text.contains(QStringLiteral("teh")))
            return true;
        showProblem();
        // The first answer makes "these guard", 11 characters against a limit of 9, and is
        // refused. The second makes "the guard", exactly 9, and is stored.
        text.replace(QStringLiteral("teh"), ++asked == 1 ? QStringLiteral("these") : QStringLiteral("the"));
        return true;
    });
    walker.CheckWholeGrid(1, 1, true);
    EXPECT_EQ(grid.refused, 1);
    EXPECT_EQ(grid.GetCellText(1, 2), QStringLiteral("the guard"));
    EXPECT_EQ(grid.GetCellText(2, 2), QStringLiteral("the bolt"));
    // Two questions for the first cell and one for the second. The refused answer adds nothing to
    // the changed count, which stays at one per cell.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(walker.GetCounts().changed, 2);
}

TEST(GridSpellWalker, CancelDropsTheCellsChangesAndEndsTheRunSilently)
{
    CFakeGrid grid(3, 4);
    grid.texts[{1, 2}] = QStringLiteral("teh");
    grid.texts[{2, 2}] = QStringLiteral("stop teh");
    grid.texts[{3, 2}] = QStringLiteral("teh");
    SFakeEngine engine;
    CGridSpellWalker walker(grid, Use(engine));
    const SGridSpellEnd end = walker.CheckWholeGrid(1, 2, false);
    EXPECT_TRUE(end.cancelled);
    EXPECT_FALSE(end.nothingToCheck);
    // The correction made before the cancel stays, the cancelled cell keeps its old text, and row
    // 3 is not reached.
    EXPECT_EQ(grid.GetCellText(1, 2), QStringLiteral("the"));
    EXPECT_EQ(grid.GetCellText(2, 2), QStringLiteral("stop teh"));
    EXPECT_EQ(grid.GetCellText(3, 2), QStringLiteral("teh"));
    // One removal for "teh" and one for "stop teh": the mark is taken off after a cancelled
    // question too.
    EXPECT_EQ(grid.unmarked, 2);
}

TEST(GridSpellWalker, CheckedColumnsAllEmptyOrNoneSayThereIsNothingToCheck)
{
    // Empty cells count as visited; the notice still comes, and the pass is not a cancel, so the check
    // over all pages goes on with the next page.
    for (const bool anyChecked : {true, false}) {
        CFakeGrid grid(4, 5);
        if (!anyChecked)
            grid.checked.clear();
        grid.texts[{1, 1}] = QStringLiteral("teh unchecked");
        SFakeEngine engine;
        CGridSpellWalker walker(grid, Use(engine));
        const SGridSpellEnd end = walker.CheckWholeGrid(3, 2, false);
        EXPECT_TRUE(end.nothingToCheck) << anyChecked;
        EXPECT_FALSE(end.cancelled) << anyChecked;
        EXPECT_TRUE(engine.seen.empty());
        // 4 rows × 2 checked columns = 8 visits, or none when no column is checked.
        EXPECT_EQ(walker.GetCounts().visited, anyChecked ? 8 : 0);
    }
}

TEST(GridSpellWalker, SelectedRangesAreRectanglesAndACancelStopsOnlyItsRange)
{
    CFakeGrid grid(4, 5);
    for (int row = 1; row <= 4; ++row) {
        grid.texts[{row, 2}] = QStringLiteral("a%1").arg(row);
        grid.texts[{row, 4}] = QStringLiteral("b%1").arg(row);
    }
    grid.texts[{2, 2}] = QStringLiteral("stop");
    SFakeEngine engine;
    CGridSpellWalker walker(grid, Use(engine));
    // A range is given as top row, left column, bottom row, right column. The cancel at "stop"
    // skips a3, b2 and b3 of the first rectangle, the second still delivers b4, and the joint
    // result stays cancelled.
    const SGridSpellEnd end = walker.CheckRanges({{2, 2, 3, 4}, {4, 4, 4, 4}});
    EXPECT_TRUE(end.cancelled);
    EXPECT_EQ(engine.seen, (std::vector<QString>{QStringLiteral("stop"), QStringLiteral("b4")}));

    // A selection over unchecked columns only has nothing to check.
    CGridSpellWalker other(grid, Use(engine));
    EXPECT_TRUE(other.CheckRanges({{1, 1, 4, 1}}).nothingToCheck);
}
