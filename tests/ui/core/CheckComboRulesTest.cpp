#include "ui/core/CheckComboRules.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(CheckComboRules, TextListsTheCheckedChoicesInListOrder)
{
    const QStringList abc = {u"A"_s, u"B"_s, u"C"_s};
    EXPECT_EQ(ComposeCheckText(abc, {true, true, false}, u"All"_s), u"{A,B}"_s);
    EXPECT_EQ(ComposeCheckText(abc, {false, false, true}, u"All"_s), u"{C}"_s);
    EXPECT_EQ(ComposeCheckText(abc, {false, false, false}, u"All"_s), u"{All}"_s);
    EXPECT_EQ(ComposeCheckText({}, {}, u"All"_s), u"{All}"_s);
}

TEST(CheckComboRules, ColumnsFillTheWidthUpToFiveAndOneMoreForLongLists)
{
    // Twelve items in a wide list: five columns, filled top to bottom, the last edge at the width.
    const QList<int> twelve = CheckColumnEdges(400, 60, 12);
    EXPECT_EQ(twelve, QList<int>({8, 68, 128, 188, 248, 400}));
    EXPECT_EQ(CheckRowsPerColumn(12, 5), 3);
    EXPECT_EQ(CheckItemCell(2, 12, 5).column, 0);
    EXPECT_EQ(CheckItemCell(2, 12, 5).row, 2);
    EXPECT_EQ(CheckItemCell(11, 12, 5).column, 3);
    EXPECT_EQ(CheckItemCell(11, 12, 5).row, 2);

    // Twenty-one items: a sixth column.
    const QList<int> twentyOne = CheckColumnEdges(400, 60, 21);
    EXPECT_EQ(twentyOne, QList<int>({8, 68, 128, 188, 248, 308, 400}));
    EXPECT_EQ(CheckRowsPerColumn(21, 6), 4);
    EXPECT_EQ(CheckItemCell(20, 21, 6).column, 5);

    // A narrow list stops once a column reaches the edge; a column that would leave less than a
    // quarter column free is the last.
    EXPECT_EQ(CheckColumnEdges(150, 60, 12), QList<int>({8, 68, 128, 188}));
    EXPECT_EQ(CheckColumnEdges(140, 60, 12), QList<int>({8, 68, 140}));

    // Fewer items than columns: one item per column.
    EXPECT_EQ(CheckItemCell(1, 2, 5).column, 1);
    EXPECT_EQ(CheckItemCell(1, 2, 5).row, 0);
}

TEST(CheckComboRules, UpAndDownNeverLeaveTheControlsOfTheList)
{
    struct SCase
    {
        int from;
        bool down;
        int count;
        int target;
    };
    const SCase cases[] = {
        {1001, true, 3, 1002},
        {1002, false, 3, 1001},
        {1003, true, 3, SELECT_ALL_ID},
        {1001, false, 3, SELECT_ALL_ID},
        {SELECT_ALL_ID, true, 3, 1001},
        {SELECT_ALL_ID, false, 3, 1003},
        // From "Clear" neither way is an item.
        {CLEAR_ID, true, 3, SELECT_ALL_ID},
        {CLEAR_ID, false, 3, SELECT_ALL_ID},
        {CLEAR_ID, false, 0, SELECT_ALL_ID},
        {SELECT_ALL_ID, true, 0, SELECT_ALL_ID},
        {SELECT_ALL_ID, false, 0, SELECT_ALL_ID},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.down ? " down" : " up") << " of " << c.count);
        EXPECT_EQ(CheckNavigationTarget(c.from, c.down, c.count), c.target);
    }
}
