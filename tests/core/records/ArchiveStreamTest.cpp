/*
 * Stores a small tree of serializable records in memory, compares the bytes with a hand-built
 * expectation and loads the same bytes back. A record's Serialize checks the schema of its own
 * class, passes the class record of its base and then runs the base's Serialize, so a root works
 * down to CExObject before its name and children follow. Loading takes the same steps in the same
 * order. The schemas met on the way land in a shared registry, which the test resets before
 * reading and queries afterwards.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "core/records/ExObject.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Records shaped like the analysis tree: a root whose class derives from an analysis class, which
// derives from the item base with its attribute bag; children are items of another class. Each base
// part is written behind its own class record, as the data model does.
namespace {

class CStreamItem : public CExObject
{
    DECLARE_SERIAL(CStreamItem)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        // The class is named explicitly because this code also runs as the base part of derived
        // objects, where GetRuntimeClass() would give the derived class and so the wrong schema.
        // The final classes below can use GetRuntimeClass().
        CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CStreamItem), schema);
        // The base's class record must come directly before the base's data in both directions,
        // since it carries the schema that the base part is checked against.
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
        if (ar.IsStoring())
            ar << m_name;
        else
            ar >> m_name;
        // Children come after the name; changing this order would break the expected bytes below.
        SerializeObjectArray(ar, m_children);
    }

    QString m_name;
    std::vector<std::unique_ptr<CStreamItem>> m_children;
};

// Adds no data of its own; its only trace in the stream is one more class record with its own
// schema.
class CStreamAnalysis : public CStreamItem
{
    DECLARE_SERIAL(CStreamAnalysis)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CStreamAnalysis), schema);
        ar.SerializeClass(RUNTIME_CLASS(CStreamItem));
        CStreamItem::Serialize(ar);
    }
};

class CStreamProductRoot final : public CStreamAnalysis
{
    DECLARE_SERIAL(CStreamProductRoot)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
        ar.SerializeClass(RUNTIME_CLASS(CStreamAnalysis));
        CStreamAnalysis::Serialize(ar);
    }
};

class CStreamUser final : public CStreamItem
{
    DECLARE_SERIAL(CStreamUser)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
        ar.SerializeClass(RUNTIME_CLASS(CStreamItem));
        CStreamItem::Serialize(ar);
    }
};

// The four schemas 1, 15, 2 and 0 differ on purpose, so a base part checked against the schema of
// another of these classes would be noticed.
IMPLEMENT_SERIAL(CStreamItem, CExObject, VERSIONABLE_SCHEMA | 1);
IMPLEMENT_SERIAL(CStreamAnalysis, CStreamItem, VERSIONABLE_SCHEMA | 15);
IMPLEMENT_SERIAL(CStreamProductRoot, CStreamAnalysis, VERSIONABLE_SCHEMA | 2);
IMPLEMENT_SERIAL(CStreamUser, CStreamItem, VERSIONABLE_SCHEMA | 0);

// Spaces only group the digits for reading: "0100 016b" gives the four bytes 01 00 01 6b.
QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', QByteArray()));
}

// Builds the record of a class met for the first time: the marker ffff, the schema and the name
// length as 16-bit numbers with the low byte first, then the name without a terminator. The high
// bytes are fixed at zero, so schema and length must stay below 256. ClassRecord(15,
// "CStreamAnalysis") starts with ff ff 0f 00 0f 00, as the name also has 15 characters.
QByteArray ClassRecord(quint16 schema, const char *name)
{
    const QByteArray bytes(name);
    return Hex("ffff") + QByteArray(1, char(schema)) + Hex("00") + QByteArray(1, char(bytes.size())) + Hex("00")
        + bytes;
}

} // namespace

TEST(ArchiveStream, WritesClassRecordsOfBasePartsInStreamOrder)
{
    CStreamProductRoot root;
    root.m_name = u"P"_s;
    // Goes into the attribute bag, so it is written by the CExObject part, ahead of the name "P".
    root.SetInt(u"k"_s, 1);
    auto user = std::make_unique<CStreamUser>();
    user->m_name = u"U"_s;
    root.m_children.push_back(std::move(user));

    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    CArchive store(&output, CArchive::store);
    store.WriteObject(&root);
    store.Close();

    // Indexes: root class 1, root 2, analysis 3, item 4, attribute bag 5, value class 6, value 7,
    // user class 8, user 9. The user's base parts use the tags of records 4 and 5.
    const QByteArray expected = ClassRecord(2, "CStreamProductRoot") + ClassRecord(15, "CStreamAnalysis")
        + ClassRecord(1, "CStreamItem") + ClassRecord(0, "CExObject") + Hex("0100 016b") + ClassRecord(0, "CExValue")
        + Hex("0300 01000000") + Hex("0150") + Hex("0100") + ClassRecord(0, "CStreamUser")
        + Hex("0480 0580 0000 0155 0000");
    // A class already in the stream is written as 0x8000 plus its index, low byte first, so 4
    // becomes 04 80 and 5 becomes 05 80. Then follow the user's empty bag (00 00), its name "U"
    // (01 55) and its zero children (00 00).
    EXPECT_EQ(bytes, expected);

    // Without the reset, schemas recorded earlier could satisfy the checks at the end.
    GetObjectVersions().Reset(true);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    CArchive load(&input, CArchive::load);
    // The class record in the stream decides which object is created; the requested type only has
    // to be one of its bases.
    auto read = ReadOwnedObject<CStreamAnalysis>(load);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetRuntimeClass(), RUNTIME_CLASS(CStreamProductRoot));
    ASSERT_EQ(read->m_children.size(), 1u);
    EXPECT_EQ(read->m_children[0]->m_name, u"U"_s);
    int k = 0;
    EXPECT_TRUE(read->GetInt(u"k"_s, k));
    EXPECT_EQ(k, 1);
    // Every base part validated against the schema of its own class record.
    const std::pair<QString, int> recorded[] = {{u"CStreamProductRoot"_s, 2},
        {u"CStreamAnalysis"_s, 15},
        {u"CStreamItem"_s, 1},
        {u"CExObject"_s, 0},
        {u"CExValue"_s, 0},
        {u"CStreamUser"_s, 0}};
    for (const auto &[name, schema] : recorded)
        EXPECT_EQ(GetObjectVersions().GetSchema(name, true), schema) << name.toStdString();
    // The bytes were stored with the current schemas, so no class may count as older.
    EXPECT_EQ(GetObjectVersions().GetOlderCount(), 0);
}
