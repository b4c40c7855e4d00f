/*
 * Exercises the grid of the safeguard pane on its own, without a page or window. A test
 * initialises it from a risk model, then sets a level or makes a cell current as a click would,
 * and reads back values, styles and marks. Choices leave the grid through a handler as a field and
 * a value; a grid made with 1 reports the initial risk level and one made with 0 the final one.
 * Row 1 holds titles, so position p lies in row p + 2.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <vector>

#include "AssessTestSupport.h"
#include "RiskSystemStub.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/SafeguardGrid.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr GridColor HIGHLIGHT = 0x0000AA;
const RiskGridCells::SColors kColors{HIGHLIGHT, 0xFFFFFF, 0xDDDDDD};
// The built-in three-factor category system, with seven risk levels.
constexpr unsigned CATEGORY_SYSTEM = 277;

// Keeps the choices in the order they were made, so a test can check their number as well as their
// content.
struct SChoices
{
    std::vector<std::pair<int, QVariant>> made;
    // The handler points back at this object, so the grid must make no choice once the object is
    // gone or moved.
    CSafeguardGrid::ChoiceHandler Handler()
    {
        return [this](int field, const QVariant &value) { made.emplace_back(field, value); };
    }
};

} // namespace

TEST(SafeguardGrid, DescriptionLayoutListsTheRiskLevels)
{
    const auto system = MakeSystem({{2, 2}, 3, 0, u"0, 1, 1, 2"_s, {}});
    CSafeguardGrid grid(1);
    grid.Initialize(system.get(), kColors);
    // Three risk levels and the title row.
    ASSERT_EQ(grid.Grid().GetRowCount(), 4);
    ASSERT_EQ(grid.Grid().GetColCount(), 2);
    EXPECT_EQ(grid.Grid().GetValue(1, 1), u"Risk"_s);
    EXPECT_EQ(grid.Grid().GetValue(3, 1), u"R2"_s);
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 1).interior, GridColor(0x200000));
    EXPECT_EQ(grid.Grid().GetCellStyle(1, 1).interior, RiskGridCells::WHITE) << "risk levels are coloured";
    // Position 1 lies in row 3. Just the level's own cell is marked, not the description beside
    // it.
    grid.SetLevel(1);
    EXPECT_TRUE(grid.IsMarked(3, 1));
    EXPECT_FALSE(grid.IsMarked(3, 2));
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 1).bold, true);
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 1).checked, true);
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 1).interior, GridColor(0x200000)) << "layout 0 marks by boldness";
}

TEST(SafeguardGrid, CategoryLayoutHighlightsTheMergedSafeguard)
{
    CRiskModel system;
    ASSERT_TRUE(LoadRiskModelResource(system, CATEGORY_SYSTEM, u"Category"_s));
    CSafeguardGrid grid(0);
    grid.Initialize(&system, kColors);
    ASSERT_EQ(grid.GetLayout().GetKind(), CSafeguardLayout::Kind::Category);
    ASSERT_EQ(grid.Grid().GetRowCount(), 8);
    EXPECT_EQ(grid.Grid().GetValue(1, 3), u"Circuit Performance"_s);
    // A covered cell answers with its whole merged block: row 4 lies in rows 3 to 5 of column 2.
    EXPECT_EQ(grid.Grid().GetCoveredCells(4, 2), (SGridRange{3, 2, 5, 2}));
    SChoices choices;
    // Set before the cell becomes current, since that step makes the choice.
    grid.SetChoiceHandler(choices.Handler());
    ASSERT_TRUE(grid.Grid().SetCurrentCell(5, 3));
    // Row 5 is position 3. The model counts the final phase as 2, though the grid was made with 0.
    const int level = system.GetLevelIndex(2, 0, 3);
    ASSERT_EQ(choices.made.size(), 1u);
    EXPECT_EQ(choices.made[0], std::make_pair(AssessField::FINAL_RISK_LEVEL, QVariant(level)));
    EXPECT_TRUE(grid.IsMarked(5, 1));
    // The mark of the merged column sits on row 3, the top of the block, and not on the chosen row
    // 5.
    EXPECT_TRUE(grid.IsMarked(3, 2));
    EXPECT_TRUE(grid.IsMarked(5, 3));
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 2).interior, HIGHLIGHT);
    EXPECT_EQ(grid.Grid().GetCellStyle(3, 2).textColor, RiskGridCells::WHITE);
    EXPECT_EQ(grid.Grid().GetCellStyle(5, 1).bold, true);
    grid.ClearMarks();
    EXPECT_EQ(grid.GetLevel(), -1);
    // Clearing takes the interior away altogether and does not paint it white.
    EXPECT_FALSE(grid.Grid().GetCellStyle(3, 2).interior.has_value());
}

TEST(SafeguardGrid, AnUnselectableGridIgnoresClicks)
{
    const auto system = MakeSystem({{2, 2}, 3, 0, u"0, 1, 1, 2"_s, {}});
    CSafeguardGrid grid(1);
    grid.Initialize(system.get(), kColors);
    SChoices choices;
    grid.SetChoiceHandler(choices.Handler());
    grid.SetSelectable(false);
    // The grid itself refuses the cell, so no choice is made and the level stays at -1, which
    // means none.
    EXPECT_FALSE(grid.Grid().SetCurrentCell(3, 1));
    EXPECT_TRUE(choices.made.empty());
    EXPECT_EQ(grid.GetLevel(), -1);
    grid.SetSelectable(true);
    // The same cell as before, now accepted: row 3 gives level 1.
    ASSERT_TRUE(grid.Grid().SetCurrentCell(3, 1));
    EXPECT_EQ(choices.made.back(), std::make_pair(AssessField::INITIAL_RISK_LEVEL, QVariant(1)));
    EXPECT_FALSE(grid.Grid().SetCurrentCell(1, 1)) << "titles are no choice";
}

TEST(SafeguardGrid, TheLevelAlreadyShownChangesNothing)
{
    const auto system = MakeSystem({{2, 2}, 3, 0, u"0, 1, 1, 2"_s, {}});
    CSafeguardGrid grid(1);
    grid.Initialize(system.get(), kColors);
    // Set before the observer is attached, so this first change is not counted.
    grid.SetLevel(2);
    // Counts changed cells and resets; moves of the current cell, selection, sizes and scrolling
    // do not count as changes of content.
    struct SCounter final : IGridViewObserver
    {
        void CellsChanged(const SGridRange &) override { ++changes; }
        void Reset() override { ++changes; }
        void SizesChanged() override { }
        void CurrentCellChanged(int, int, bool) override { }
        void SelectionChanged() override { }
        void ScrollTo(int, int) override { }
        int changes = 0;
    } counter;
    grid.Grid().SetViewObserver(&counter);
    grid.SetLevel(2);
    EXPECT_EQ(counter.changes, 0);
    // Taking the level away does redraw: level 2 was marked in row 4.
    grid.SetLevel(-1);
    EXPECT_GT(counter.changes, 0);
    EXPECT_FALSE(grid.IsMarked(4, 1));
    // The counter is declared after the grid and destroyed before it, so the grid must let go of
    // it here.
    grid.Grid().SetViewObserver(nullptr);
}

// A risk level count of a damaged file: the grid stays empty, and marking or sizing it divides by
// nothing.
TEST(SafeguardGrid, MalformedSystemsDrawAnEmptyGrid)
{
    for (const int riskLevels : {0, -2}) {
        // The factors are sound; zero or a negative number of risk levels is the sole thing wrong.
        const CRiskSystemStub system(2, {2, 2, 0}, riskLevels, 0);
        CSafeguardGrid grid(1);
        grid.Initialize(&system, kColors);
        EXPECT_EQ(grid.Grid().GetRowCount(), 0);
        EXPECT_EQ(grid.Grid().GetColCount(), 0);
        grid.FitToClient(314, 126);
        // Position 0 would be row 2, which an empty grid does not have; the call has to pass
        // without effect.
        grid.SetLevel(0);
        EXPECT_FALSE(grid.Grid().SetCurrentCell(2, 1));
    }
}
