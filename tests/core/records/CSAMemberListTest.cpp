/*
 * Checks a list of ids kept in ascending order, with a value held at the same index as its id, and
 * the archive form of such lists. Only the ids are stored, so loaded entries start with the value
 * zero.
 */
#include "core/records/CSAMemberList.h"

#include <gtest/gtest.h>

#include "tests/support/ArchiveBytes.h"
#include "tests/support/QtPrinters.h"

TEST(CSAMemberList, KeepsIdsAndValuesParallel)
{
    CCSAMemberList members;
    EXPECT_EQ(members.Insert(30, 300), 0);
    EXPECT_EQ(members.Add(10), 0);
    // Read as a signed number this id would be negative and sort first; index 2 shows that ids
    // compare as unsigned.
    EXPECT_EQ(members.Insert(0x80000000u, 5), 2);
    EXPECT_EQ(members.Insert(20, 200), 1);
    EXPECT_EQ(members.GetIds(), (QList<quint32>{10, 20, 30, 0x80000000u}));
    EXPECT_EQ(members.GetValueAt(0), 0u);
    EXPECT_EQ(members.GetValueAt(2), 300u);

    // Removes two entries starting at index 1, here 20 and 30, together with their values.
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
    // The list is filled beforehand to show that loading replaces old entries instead of adding to
    // them.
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
    // 65535 is ffff, the mark of the long form, so it cannot be a short count. The mark is
    // followed by a 32-bit count, which makes six bytes before the values.
    EXPECT_EQ(bytes.left(6), Hex("ffff ffff0000"));
    EXPECT_EQ(bytes.size(), 6 + 65535 * 4);
}
