/*
 * Checks the arithmetic that places risk factor levels in a grid, without drawing anything. A
 * layout is made from the level counts and a flag: set, each combination gets a row and the risk a
 * last column; clear, each factor has a column of its own levels. The tests then ask for shapes,
 * blocks, marks, clicks and sizes. Rows and columns count from 1, row 1 holds the titles, and
 * levels and positions count from 0, so the first level stands in row 2. Counts that cannot be
 * shown give an empty layout that still answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assessment/RiskMatrixLayout.h"

namespace {

using Cell = CRiskMatrixLayout::SCell;

CRiskMatrixLayout Combination(std::vector<int> counts)
{
    return CRiskMatrixLayout(counts, true);
}

CRiskMatrixLayout LevelTable(std::vector<int> counts)
{
    return CRiskMatrixLayout(counts, false);
}

} // namespace

TEST(RiskMatrixLayout, ShapesFollowTheLevelCounts)
{
    // Combinations multiply the counts, while the level table takes the largest: {3, 5, 2} needs 5
    // rows. A stride is the number of rows one level covers, the product of the counts after it,
    // so {3, 4, 2} gives 8, 2 and 1. The font of the combinations shrinks as rows are added.
    const struct
    {
        const char *label;
        std::vector<int> counts;
        bool combination;
        int levelRows, cols, fontSize;
        std::vector<int> strides;
    } cases[] = {
        {"one_factor_of_two_levels", {2}, true, 2, 2, 9, {1}},
        {"two_factors_six_combinations", {2, 3}, true, 6, 3, 8, {3, 1}},
        {"three_factors_twelve_combinations", {3, 2, 2}, true, 12, 4, 6, {4, 2, 1}},
        {"three_factors_twenty_four_combinations", {3, 4, 2}, true, 24, 4, 4, {8, 2, 1}},
        {"eight_combinations", {2, 2, 2}, true, 8, 4, 7, {4, 2, 1}},
        {"level_table_takes_the_largest_count", {3, 5, 2}, false, 5, 3, 8, {1, 1, 1}},
        {"level_table_of_one_factor", {4}, false, 4, 1, 8, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CRiskMatrixLayout layout(c.counts, c.combination);
        ASSERT_FALSE(layout.IsEmpty());
        EXPECT_EQ(layout.GetLevelRowCount(), c.levelRows);
        // One row more for the titles.
        EXPECT_EQ(layout.GetRowCount(), c.levelRows + 1);
        EXPECT_EQ(layout.GetColCount(), c.cols);
        EXPECT_EQ(layout.GetFontSize(), c.fontSize);
        for (size_t k = 0; k < c.strides.size(); ++k)
            EXPECT_EQ(layout.GetStride(int(k) + 1), c.strides[k]) << "factor " << k + 1;
    }
}

// Counts from a damaged file: the grid is empty, and no size divides by a count.
TEST(RiskMatrixLayout, MalformedCountsGiveAnEmptyGrid)
{
    const struct
    {
        const char *label;
        std::vector<int> counts;
    } cases[] = {
        {"no_factor", {}},
        {"four_factors", {2, 2, 2, 2}},
        {"zero_levels", {0}},
        {"zero_levels_of_a_later_factor", {3, 0}},
        {"negative_levels", {3, -2, 2}},
        {"more_levels_than_a_pane_shows", {CRiskMatrixLayout::MAX_LEVEL_ROWS + 1}},
    };
    for (const auto &c : cases) {
        // Both kinds must refuse the same counts, even where only the combinations would come to
        // zero rows.
        for (const bool combination : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (combination ? " combination" : " level table"));
            const CRiskMatrixLayout layout(c.counts, combination);
            EXPECT_TRUE(layout.IsEmpty());
            EXPECT_EQ(layout.GetRowCount(), 0);
            EXPECT_EQ(layout.GetColCount(), 0);
            // Every question has to give zero or nothing here, so that callers need not ask
            // IsEmpty first.
            EXPECT_EQ(layout.GetRowHeight(2, 200), 0);
            EXPECT_EQ(layout.GetColWidth(1, 300), 0);
            EXPECT_TRUE(layout.MarkedCells({0, 0, 0}).empty());
            EXPECT_FALSE(layout.MayBecomeCurrent(2, 1));
            EXPECT_FALSE(layout.ChosenPositions(2, 1)[0].has_value());
        }
    }
    // 100 x 100 would be 10000 rows of combinations, but only 100 rows in the level table, so the
    // limit applies to rows and not to counts.
    EXPECT_TRUE(Combination({100, 100}).IsEmpty()) << "more combinations than a pane shows";
    EXPECT_FALSE(LevelTable({100, 100}).IsEmpty());
    EXPECT_TRUE(CRiskMatrixLayout::FromModel(nullptr, 1).IsEmpty());
}

TEST(RiskMatrixLayout, CombinationBlocksRepeatUnderEachLevelOfTheFactorsBefore)
{
    const CRiskMatrixLayout layout = Combination({3, 2, 2});
    // Each block is its first row, last row and level.
    const std::vector<CRiskMatrixLayout::SBlock> first{{2, 5, 0}, {6, 9, 1}, {10, 13, 2}};
    EXPECT_EQ(layout.GetBlocks(1), first);
    const std::vector<CRiskMatrixLayout::SBlock> second = layout.GetBlocks(2);
    ASSERT_EQ(second.size(), 6u);
    // Factor 2 has 3 x 2 blocks of two rows. The fourth starts at 2 + 3 x 2 = 8, and its level is
    // 3 % 2 = 1.
    EXPECT_EQ(second[3], (CRiskMatrixLayout::SBlock{8, 9, 1}));
    EXPECT_EQ(layout.GetBlocks(3).size(), 12u);
    // Row 9 lies 7 below the first level row: 7 / 4 = 1, then 7 / 2 = 3, which is level 1 of two,
    // and 7 % 2 = 1. One row on, factor 3 starts again at 0.
    EXPECT_EQ(layout.GetLevelAtRow(1, 9), 1);
    EXPECT_EQ(layout.GetLevelAtRow(2, 9), 1);
    EXPECT_EQ(layout.GetLevelAtRow(3, 9), 1);
    EXPECT_EQ(layout.GetLevelAtRow(3, 10), 0);
    EXPECT_EQ(layout.GetColumnFactor(4), 0) << "the last column is the risk level";
    EXPECT_EQ(layout.GetColumnFactor(2), 2);
}

TEST(RiskMatrixLayout, ChosenLevelsMarkTheirBlocksAndTheRiskOnceAllAreChosen)
{
    // The cases hold references to these layouts, so they have to exist for the whole test.
    const CRiskMatrixLayout three = Combination({3, 2, 2});
    const CRiskMatrixLayout two = Combination({2, 3});
    const CRiskMatrixLayout one = Combination({4});
    const CRiskMatrixLayout table = LevelTable({3, 5, 2});
    const struct
    {
        const char *label;
        const CRiskMatrixLayout &layout;
        std::array<int, 3> positions;
        std::vector<Cell> marked;
    } cases[] = {
        {"none", three, {-1, -1, -1}, {}},
        {"first_factor_alone", three, {1, -1, -1}, {{6, 1}}},
        {"second_inside_the_first", three, {1, 0, -1}, {{6, 1}, {6, 2}}},
        {"second_in_every_block_without_first", three, {-1, 1, -1}, {{4, 2}, {8, 2}, {12, 2}}},
        {"third_everywhere", three, {-1, -1, 0}, {{2, 3}, {4, 3}, {6, 3}, {8, 3}, {10, 3}, {12, 3}}},
        {"all_three_with_risk", three, {1, 1, 1}, {{6, 1}, {8, 2}, {9, 3}, {9, 4}}},
        {"two_factors_with_risk", two, {1, 2, -1}, {{5, 1}, {7, 2}, {7, 3}}},
        {"two_factors_one_missing_no_risk", two, {1, -1, -1}, {{5, 1}}},
        {"one_factor_with_risk", one, {2, -1, -1}, {{4, 1}, {4, 2}}},
        {"position_beyond_the_levels", two, {5, 0, -1}, {{2, 2}, {5, 2}}},
        {"level_table", table, {2, 4, -1}, {{4, 1}, {6, 2}}},
        {"level_table_beyond_a_short_factor", table, {3, -1, 1}, {{3, 3}}},
    };
    // A chosen level is marked in every block its factor repeats in, unless an earlier factor
    // narrows it down: level 1 of factor 2 alone marks rows 4, 8 and 12, but with factor 1 at
    // level 1 only row 8. A position past the last level counts as not chosen, so {5, 0} marks
    // factor 2 under both levels of factor 1 and shows no risk.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.layout.MarkedCells(c.positions), c.marked);
    }
}

TEST(RiskMatrixLayout, AClickChoosesTheFactorsItsColumnDecides)
{
    using Chosen = std::array<std::optional<int>, 3>;
    // In the combinations a column decides its own factor and those before it; the later ones stay
    // unset for the caller to fill in.
    const CRiskMatrixLayout three = Combination({3, 2, 2});
    // Row 9 is the combination (1, 1, 1).
    EXPECT_EQ(three.ChosenPositions(9, 1), (Chosen{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(three.ChosenPositions(9, 2), (Chosen{1, 1, std::nullopt})) << "factor 3 keeps its level";
    EXPECT_EQ(three.ChosenPositions(9, 3), (Chosen{1, 1, 1}));
    EXPECT_EQ(three.ChosenPositions(9, 4), (Chosen{1, 1, 1})) << "the risk column sets every factor";
    EXPECT_EQ(three.ChosenPositions(1, 2), Chosen{}) << "a title chooses nothing";
    EXPECT_EQ(three.ChosenPositions(14, 1), Chosen{});

    const CRiskMatrixLayout two = Combination({2, 3});
    // Row 7 lies 5 below the first level row: 5 / 3 = 1 and 5 % 3 = 2. Column 3 is the risk here,
    // and the third place stays empty as there is no such factor.
    EXPECT_EQ(two.ChosenPositions(7, 3), (Chosen{1, 2, std::nullopt}));

    const CRiskMatrixLayout table = LevelTable({3, 5, 2});
    // In the level table a click decides its own column alone: row 4 is position 2 of factor 2.
    EXPECT_EQ(table.ChosenPositions(4, 2), (Chosen{std::nullopt, 2, std::nullopt}));
    EXPECT_EQ(table.ChosenPositions(5, 1), Chosen{}) << "below factor 1's last level";
}

TEST(RiskMatrixLayout, OnlyLevelCellsAndTheCornerMayBecomeCurrent)
{
    const CRiskMatrixLayout three = Combination({3, 2, 2});
    // The corner lies outside the levels but is allowed, unlike the titles.
    EXPECT_TRUE(three.MayBecomeCurrent(0, 0));
    EXPECT_FALSE(three.MayBecomeCurrent(1, 1)) << "title";
    EXPECT_TRUE(three.MayBecomeCurrent(13, 4));
    EXPECT_FALSE(three.MayBecomeCurrent(14, 1));
    EXPECT_FALSE(three.MayBecomeCurrent(2, 5));

    const CRiskMatrixLayout table = LevelTable({3, 5, 2});
    EXPECT_TRUE(table.MayBecomeCurrent(4, 1));
    EXPECT_FALSE(table.MayBecomeCurrent(5, 1)) << "below a factor with fewer levels";
    EXPECT_TRUE(table.MayBecomeCurrent(6, 2));
    // Factor 3 has two levels, in rows 2 and 3, so row 4 is already below them.
    EXPECT_FALSE(table.MayBecomeCurrent(4, 3));
}

TEST(RiskMatrixLayout, RowsAndColumnsShareTheClientArea)
{
    const CRiskMatrixLayout three = Combination({3, 2, 2});
    // The hidden row 0 and column 0 take nothing from the area. Parts of a pixel are dropped at
    // each step: 106 / 12 gives 8 and 314 / 4 gives 78.
    EXPECT_EQ(three.GetRowHeight(0, 127), 0);
    EXPECT_EQ(three.GetRowHeight(1, 127), 20); // 16% on whole pixels
    EXPECT_EQ(three.GetRowHeight(2, 127), 8); // 84% = 106, shared by 12 rows
    EXPECT_EQ(three.GetColWidth(0, 314), 0);
    EXPECT_EQ(three.GetColWidth(4, 314), 78);
    EXPECT_EQ(three.GetRowHeight(2, 0), 0) << "a pane not laid out yet";

    const CRiskMatrixLayout table = LevelTable({3, 5, 2});
    // 84% of 200 is 168, shared by five rows; with no risk column the width is split among the
    // three factors alone.
    EXPECT_EQ(table.GetRowHeight(6, 200), 33);
    EXPECT_EQ(table.GetColWidth(3, 300), 100);
}
