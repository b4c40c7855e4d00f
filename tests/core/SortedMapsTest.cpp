#include "core/CSAMemberList.h"
#include "core/SortedByteMap.h"
#include "core/SortedStringMap.h"

#include <gtest/gtest.h>

#include "tests/support/ArchiveBytes.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(SortedStringMap, PreferredNamesFirstThenAlphabetical)
{
    CSortedStringMap<int> map;
    map.AppendString(u"High"_s);
    map.AppendString(u"Low"_s);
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
    EXPECT_EQ(map.Insert(u"bb"_s, 1), 2);

    map.RemoveAll();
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
    EXPECT_EQ(map.Insert(5, u"second five"_s), 2);
    EXPECT_EQ(map.Insert(0, u"zero"_s), 0);
    ASSERT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetKey(4), 200);
    EXPECT_EQ(map.GetValue(2), u"first five"_s);
    EXPECT_EQ(map.GetValue(3), u"second five"_s);
}

TEST(CSAMemberList, KeepsIdsAndValuesParallel)
{
    CCSAMemberList members;
    EXPECT_EQ(members.Insert(30, 300), 0);
    EXPECT_EQ(members.Add(10), 0);
    EXPECT_EQ(members.Insert(0x80000000u, 5), 2);
    EXPECT_EQ(members.Insert(20, 200), 1);
    EXPECT_EQ(members.GetIds(), (QList<quint32>{10, 20, 30, 0x80000000u}));
    EXPECT_EQ(members.GetValueAt(0), 0u);
    EXPECT_EQ(members.GetValueAt(2), 300u);

    members.RemoveAt(1, 2);
    EXPECT_EQ(members.GetIds(), (QList<quint32>{10, 0x80000000u}));
    EXPECT_EQ(members.GetValueAt(1), 5u);

    members.SetSize(3);
    EXPECT_EQ(members.GetAt(2), 0u);
    EXPECT_EQ(members.GetValueAt(2), 0u);

    members.RemoveAll();
    EXPECT_EQ(members.GetSize(), 0);
}

TEST(CSAMemberList, ArchivesIdsOnlyAndLoadsWithZeroValues)
{
    CCSAMemberList members;
    members.Insert(7, 70);
    members.Insert(0x10000, 5);
    const QByteArray bytes = StoreBytes([&members](CArchive &ar) { members.Serialize(ar); });
    EXPECT_EQ(bytes, Hex("0200 07000000 00000100"));

    CCSAMemberList loaded;
    for (quint32 id : {1, 2, 3})
        loaded.Insert(id, 9);
    EXPECT_TRUE(LoadBytes(bytes, [&loaded](CArchive &ar) { loaded.Serialize(ar); }));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded.GetAt(1), 0x10000u);
    EXPECT_EQ(loaded.GetValueAt(0), 0u);
    EXPECT_EQ(loaded.GetValueAt(1), 0u);
}

TEST(SerializableUIntArray, UsesTheLongCountFormFrom65535Values)
{
    CSerializableUIntArray values(65535, 1);
    const QByteArray bytes = StoreBytes([&values](CArchive &ar) { values.Serialize(ar); });
    EXPECT_EQ(bytes.left(6), Hex("ffff ffff0000"));
    EXPECT_EQ(bytes.size(), 6 + 65535 * 4);
}
