/*
 * Checks the arithmetic behind the safeguard pane with plain numbers, without a grid or a window.
 * A layout is made from a kind and a count of risk levels and then answers for rows, widths,
 * heights, fixed texts, merged blocks and marked cells. Rows and columns count from 1 and
 * positions from 0, with the titles in row 1, so position p lies in row p + 2. A count outside the
 * accepted range gives an empty layout that answers with zeros and empty lists.
 */
#include <gtest/gtest.h>

#include <QString>

#include "assessment/SafeguardLayout.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Cell = CSafeguardLayout::SCell;
using Kind = CSafeguardLayout::Kind;

} // namespace

TEST(SafeguardLayout, DescriptionLayoutSplitsThirtySeventy)
{
    const CSafeguardLayout layout(Kind::Descriptions, 5);
    EXPECT_EQ(layout.GetRowCount(), 6);
    EXPECT_EQ(layout.GetColCount(), 2);
    EXPECT_EQ(layout.GetColWidth(1, 1000), 300);
    EXPECT_EQ(layout.GetColWidth(2, 1000), 700);
    // With 32 of 200 for the titles, 168 remain for five levels: 33 each, the fraction dropped.
    EXPECT_EQ(layout.GetRowHeight(1, 200), 32);
    EXPECT_EQ(layout.GetRowHeight(6, 200), 33);
    // Position 4 is row 6, and the description in column 2 is not marked.
    EXPECT_EQ(layout.MarkedCells(4), (std::vector<Cell>{{6, 1}}));
    EXPECT_TRUE(layout.GetFixedText(3, 2).isEmpty());
    EXPECT_TRUE(layout.GetMerges().empty());
}

TEST(SafeguardLayout, CategoryLayoutMarksTheMergedSafeguardCell)
{
    const CSafeguardLayout layout(Kind::Category, 7);
    EXPECT_EQ(layout.GetColCount(), 3);
    EXPECT_EQ(layout.GetFixedTitle(1), u"Category"_s);
    EXPECT_EQ(layout.GetFixedTitle(2), u"Safeguard Performance"_s);
    EXPECT_EQ(layout.GetFixedTitle(3), u"Circuit Performance"_s);
    // Each pair is the first and last row of a merged block: rows 3 to 5 and rows 6 to 7.
    EXPECT_EQ(layout.GetMerges(), (std::vector<CSafeguardLayout::SMerge>{{3, 5}, {6, 7}}));
    // The level of row 5 lies under the merged cell of rows 3 to 5.
    EXPECT_EQ(layout.MarkedCells(3), (std::vector<Cell>{{5, 1}, {3, 2}, {5, 3}}));
    EXPECT_EQ(layout.MarkedCells(5), (std::vector<Cell>{{7, 1}, {6, 2}, {7, 3}}));
    // Row 8 lies in no block, so its three marks share one row.
    EXPECT_EQ(layout.MarkedCells(6), (std::vector<Cell>{{8, 1}, {8, 2}, {8, 3}}));
    // Seven levels have positions 0 to 6; 7 and -1 mark nothing.
    EXPECT_TRUE(layout.MarkedCells(7).empty());
    EXPECT_TRUE(layout.MarkedCells(-1).empty());
    EXPECT_EQ(layout.GetFixedText(2, 2), u"Hazard elimination or hazard substitution (3.5.1)"_s);
    // Column 3 is not merged, so row 4 has its own text there although column 2 covers that row.
    EXPECT_EQ(layout.GetFixedText(4, 3), u"Single channel with monitoring (3.5.5.3)"_s);
    EXPECT_EQ(layout.GetFixedText(8, 2), u"Personal Protective Equipment (3.5.4)"_s);
    EXPECT_EQ(layout.GetColWidth(1, 1000), 100);
    EXPECT_EQ(layout.GetColWidth(2, 1000), 500);
    EXPECT_EQ(layout.GetColWidth(3, 1000), 400);
    // Captions wider than a tenth widen the first column; the others keep their proportions.
    EXPECT_EQ(layout.GetColWidth(1, 1000, 190), 190);
    // The 810 left beside 190 are shared 500 to 400 as before, which gives 450 and 360.
    EXPECT_EQ(layout.GetColWidth(2, 1000, 190), 450);
    EXPECT_EQ(layout.GetColWidth(3, 1000, 190), 360);
    // 800 is cut to half of 1000.
    EXPECT_EQ(layout.GetColWidth(1, 1000, 800), 500) << "never more than half";
    // The eight heights add up to exactly 100, so the rows fill the pane without a gap.
    const int heights[] = {13, 12, 13, 13, 13, 12, 12, 12};
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(layout.GetRowHeight(row, 100), heights[row - 1]) << row;
}

TEST(SafeguardLayout, RoboticsLayoutsNameTheirOwnPerformance)
{
    const CSafeguardLayout first(Kind::Robotics, 7);
    // The third argument picks the second robotics variant, which has its own title for column 3.
    const CSafeguardLayout second(Kind::Robotics, 7, true);
    EXPECT_EQ(first.GetFixedTitle(3), u"Circuit Performance"_s);
    EXPECT_EQ(second.GetFixedTitle(3), u"Safety Controls Performance"_s);
    EXPECT_EQ(first.GetFixedText(8, 2), u"Awareness Means (9.5.4)"_s);
    EXPECT_EQ(first.GetFixedText(2, 3), u"Control reliable (4.5.4)"_s);
}

// The fixed texts and heights fit seven levels: another count shows what it has, rows sharing the
// height evenly.
TEST(SafeguardLayout, OtherLevelCountsKeepTheirRowsInsideThePane)
{
    const CSafeguardLayout fewer(Kind::Category, 4);
    // Four levels end at row 5, so the block of rows 3 to 5 still fits and the one of rows 6 to 7
    // is dropped.
    EXPECT_EQ(fewer.GetMerges(), (std::vector<CSafeguardLayout::SMerge>{{3, 5}}));
    // If the titles keep 13 of 100, four rows share 87: 21 each, the fraction dropped.
    EXPECT_EQ(fewer.GetRowHeight(2, 100), 21);
    const CSafeguardLayout more(Kind::Category, 9);
    // The fixed texts end with the seventh level in row 8, so row 10 stays blank but can still be
    // marked.
    EXPECT_TRUE(more.GetFixedText(10, 2).isEmpty());
    EXPECT_EQ(more.GetRowHeight(10, 100), 9);
    EXPECT_EQ(more.MarkedCells(8), (std::vector<Cell>{{10, 1}, {10, 2}, {10, 3}}));
}

// A risk level count from a damaged file: the grid is empty, and no size divides by the count.
TEST(SafeguardLayout, MalformedLevelCountsGiveAnEmptyGrid)
{
    // Covers both ends: zero, a negative count and one more than the greatest count accepted.
    for (const int levels : {0, -3, CSafeguardLayout::MAX_LEVELS + 1}) {
        for (const Kind kind : {Kind::Descriptions, Kind::Category, Kind::Robotics}) {
            SCOPED_TRACE(levels);
            const CSafeguardLayout layout(kind, levels);
            EXPECT_TRUE(layout.IsEmpty());
            EXPECT_EQ(layout.GetRowCount(), 0);
            EXPECT_EQ(layout.GetColCount(), 0);
            EXPECT_EQ(layout.GetRowHeight(2, 100), 0);
            EXPECT_EQ(layout.GetColWidth(1, 100), 0);
            EXPECT_TRUE(layout.MarkedCells(0).empty());
            EXPECT_FALSE(layout.MayBecomeCurrent(2, 1));
        }
    }
    // Without a model there is no count to read, and the result is the same empty layout.
    EXPECT_TRUE(CSafeguardLayout::FromModel(nullptr, 1).IsEmpty());
}
