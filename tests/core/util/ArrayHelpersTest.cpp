/*
 * Checks the helpers that search, compare and copy arrays of strings and of unsigned numbers.
 * Searches return the index of the first match, or -1 when there is none, and comparisons take
 * length, order and letter case into account.
 */
#include "core/util/ArrayHelpers.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ArrayHelpers, FindStringInArray)
{
    const QStringList names = {u"Press"_s, u"saw"_s, u"Saw"_s};
    EXPECT_EQ(FindStringInArray({}, u"Saw", true), -1);
    EXPECT_EQ(FindStringInArray(names, u"Saw", true), 2);
    // Ignoring case, "saw" at 1 matches before the exact "Saw" at 2.
    EXPECT_EQ(FindStringInArray(names, u"Saw", false), 1);
    EXPECT_EQ(FindStringInArray(names, u"PRESS", true), -1);
    EXPECT_EQ(FindStringInArray(names, u"PRESS", false), 0);
    // A prefix is no match; the whole string has to agree.
    EXPECT_EQ(FindStringInArray(names, u"Pres", false), -1);
}

TEST(ArrayHelpers, StringArraysCompareExactly)
{
    const QStringList a = {u"Low"_s, u"High"_s};
    EXPECT_TRUE(StringArraysEqual(a, {u"Low"_s, u"High"_s}));
    EXPECT_TRUE(StringArraysDiffer(a, {u"Low"_s, u"high"_s}));
    EXPECT_TRUE(StringArraysDiffer(a, {u"Low"_s}));
    EXPECT_TRUE(StringArraysEqual({}, {}));

    QStringList target = {u"old"_s};
    // Copying replaces what the target held instead of adding to it.
    EXPECT_TRUE(CopyStringArray(target, a));
    EXPECT_EQ(target, a);
}

TEST(ArrayHelpers, NumberArrays)
{
    // The repeated 7 shows that the first index is returned, and 0xFFFFFFFF that large values are
    // not confused with -1.
    const QList<quint32> ids = {7, 0xFFFFFFFFu, 7};
    EXPECT_EQ(FindValueInArray(ids, 7), 0);
    EXPECT_EQ(FindValueInArray(ids, 0xFFFFFFFFu), 1);
    EXPECT_EQ(FindValueInArray(ids, 8), -1);
    EXPECT_EQ(FindValueInArray({}, 0), -1);

    EXPECT_TRUE(UIntArraysEqual({}, {}));
    EXPECT_TRUE(UIntArraysEqual(ids, {7, 0xFFFFFFFFu, 7}));
    EXPECT_TRUE(UIntArraysDiffer(ids, {7, 0xFFFFFFFFu}));
    EXPECT_TRUE(UIntArraysDiffer(ids, {7, 0xFFFFFFFFu, 8}));

    QList<quint32> target = {1};
    EXPECT_TRUE(CopyValueArray(target, ids));
    EXPECT_EQ(target, ids);
}
