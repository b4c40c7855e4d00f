/*
 * Fills two sorted containers and checks the index that each insert returns as well as the final
 * order. Both keep duplicates, and a new entry goes behind those equal to it. The string map also
 * puts preferred names ahead of the alphabet, in the order in which they were named.
 */
#include "core/util/SortedByteMap.h"
#include "core/util/SortedStringMap.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(SortedStringMap, PreferredNamesFirstThenAlphabetical)
{
    CSortedStringMap<int> map;
    map.AppendString(u"High"_s);
    map.AppendString(u"Low"_s);
    // The preferred names aren't entries yet, so the first insert lands at 0. "Low" then goes
    // before "Medium", "apple" between the two at 1, and "High" before them all.
    EXPECT_EQ(map.Insert(u"Medium"_s, 1), 0);
    EXPECT_EQ(map.Insert(u"Low"_s, 2), 0);
    EXPECT_EQ(map.Insert(u"apple"_s, 3), 1);
    EXPECT_EQ(map.Insert(u"High"_s, 4), 0);
    EXPECT_EQ(map.GetNames(), (QStringList{u"High"_s, u"Low"_s, u"apple"_s, u"Medium"_s}));
    EXPECT_EQ(map.GetValues(), (QList<int>{4, 2, 3, 1}));
}

TEST(SortedStringMap, EqualNamesKeepTheirArrivalOrder)
{
    CSortedStringMap<int> map;
    map.Insert(u"saw"_s, 1);
    map.Insert(u"Press"_s, 2);
    // Names that differ only in case are equal, so "SAW" goes behind "saw" to index 2.
    EXPECT_EQ(map.Insert(u"SAW"_s, 3), 2);
    EXPECT_EQ(map.Insert(u"saw"_s, 4), 3);
    EXPECT_EQ(map.GetValues(), (QList<int>{2, 1, 3, 4}));

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(map.GetValues().isEmpty());
}

TEST(SortedStringMap, NameMadePreferredAfterwardsStaysWhereItWas)
{
    // Preferring a name already present leaves the list out of order; an insert then still goes
    // before the first entry that sorts after the new name.
    CSortedStringMap<int> map;
    for (const QString &name : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s})
        map.Insert(name, 0);
    map.AppendString(u"d"_s);
    // "c" at index 2 is the first entry that sorts after "bb". A binary search that hit "d" would
    // go wrong, since "d" now ranks before "bb" but stands behind "c".
    EXPECT_EQ(map.Insert(u"bb"_s, 1), 2);

    map.RemoveAll();
    // RemoveAll drops the entries but not the preferences, so "d" now goes ahead of "a".
    EXPECT_EQ(map.GetPreferences(), QStringList{u"d"_s});
    map.Insert(u"a"_s, 0);
    EXPECT_EQ(map.Insert(u"d"_s, 0), 0);
}

TEST(SortedByteMap, KeysAscendUnsigned)
{
    CSortedByteMap<QString> map;
    map.Insert(5, u"first five"_s);
    map.Insert(200, u"two hundred"_s);
    map.Insert(1, u"one"_s);
    // The keys are now 1, 5, 5, 200. Read as a signed byte, 200 would be -56 and stand first.
    EXPECT_EQ(map.Insert(5, u"second five"_s), 2);
    EXPECT_EQ(map.Insert(0, u"zero"_s), 0);
    ASSERT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetKey(4), 200);
    EXPECT_EQ(map.GetValue(2), u"first five"_s);
    EXPECT_EQ(map.GetValue(3), u"second five"_s);
}
