/*
 * Exercises the shared CObjectVersions object, which notes the stored and current schema of the
 * classes met in a load and either asks, stays silent or throws when they differ. Some tests call
 * Validate directly with made-up schemas. The last two go through CheckSchema, one of them by
 * loading CTestVersioned records whose schema bytes were patched. The object outlives each test,
 * so Reset is called to drop earlier records, and the scripted prompt supplies the answers and
 * keeps the messages shown.
 */
#include "core/records/ObjectVersions.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "platform/archive/Archive.h"
#include "tests/support/QtPrinters.h"

using namespace PromptButtons;
using namespace Qt::Literals::StringLiterals;

namespace {

// A record at schema 3 with its attribute bag, as the data model's records are built.
class CTestVersioned : public CExObject
{
    DECLARE_SERIAL(CTestVersioned)

public:
    void Serialize(CArchive &ar) override
    {
        // The own schema is taken first, because reading the base's class record in SerializeClass
        // makes the base's schema the current one of the archive.
        CObjectVersions::CheckSchema(ar, GetRuntimeClass(), m_schema);
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }

    // -1 means not known yet. CheckSchema fills in the stored schema during a load but keeps a
    // value that is already set.
    int m_schema = -1;
};

// VERSIONABLE_SCHEMA lets the archive hand records of other schemas to Serialize instead of
// refusing them itself, so the decision is left to CheckSchema.
IMPLEMENT_SERIAL(CTestVersioned, CExObject, VERSIONABLE_SCHEMA | 3);

// A stored record whose class record says schema storedSchema.
QByteArray StoredRecord(quint16 storedSchema)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    CTestVersioned record;
    ar.WriteObject(&record);
    ar.Close();
    // The record starts with a two-byte new-class tag followed by the schema, low byte first. Byte
    // 2 is therefore enough for schemas up to 255; the high byte is already 0.
    bytes[2] = char(storedSchema);
    return bytes;
}

// Does not reset the version object itself, so a test calls Reset before each load.
std::unique_ptr<CTestVersioned> Load(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    return ReadOwnedObject<CTestVersioned>(ar);
}

class ObjectVersionsTest : public testing::Test
{
protected:
    // Without a visible main window no message is shown, so prompts could not be counted.
    void SetUp() override { m_prompt->SetVisibleMainWindow(true); }

    CObjectVersions &m_versions = GetObjectVersions();
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(ObjectVersionsTest, AsksOnceForTwoOlderClassesAndLoadsBoth)
{
    m_versions.Reset(true);
    // The last two arguments are the current and the stored schema: A (2, 1) and B (5, 3) are
    // older, C (1, 1) is equal and not counted.
    EXPECT_TRUE(m_versions.Validate(u"A"_s, true, 2, 1));
    EXPECT_TRUE(m_versions.Validate(u"B"_s, true, 5, 3));
    EXPECT_TRUE(m_versions.Validate(u"C"_s, true, 1, 1));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(489));
    EXPECT_EQ(m_prompt->GetShown()[0].type, MB_OKCANCEL);
    EXPECT_EQ(m_versions.GetOlderCount(), 2);
    EXPECT_FALSE(m_versions.IsDeclined());
}

TEST_F(ObjectVersionsTest, DecliningTheConversionStopsTheLoad)
{
    m_versions.Reset(true);
    // Queued beforehand, because the prompt is answered inside Validate.
    m_prompt->QueueAnswer(IDCANCEL);
    try {
        m_versions.Validate(u"A"_s, true, 2, 1);
        FAIL() << "no exception";
    } catch (const CObjectVersionException &e) {
        EXPECT_EQ(e.m_className, u"A"_s);
    }
    EXPECT_TRUE(m_versions.IsDeclined());
}

TEST_F(ObjectVersionsTest, PromptsDependOnWindowAndContentKind)
{
    // A newer schema throws in each case, even with no window to show a message; an older one
    // passes. Window and content kind only choose the message, and an older paste shows none.
    struct Case
    {
        const char *label;
        bool visible;
        bool document;
        int stored; // against current 1
        bool throws;
        unsigned shown; // string id, 0 for none
    } const cases[] = {
        {"hidden_older_document", false, true, 0, false, 0},
        {"hidden_newer_document", false, true, 2, true, 0},
        {"older_paste", true, false, 0, false, 0},
        {"newer_paste", true, false, 2, true, 754},
        {"newer_document", true, true, 2, true, 490},
        {"part_without_class_record", true, true, -1, false, 489},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        m_prompt->ClearShown();
        m_prompt->SetVisibleMainWindow(c.visible);
        // Also forgets that the conversion was already accepted, so the next older case can ask
        // again.
        m_versions.Reset(c.document);
        bool threw = false;
        try {
            m_versions.Validate(u"X"_s, true, 1, c.stored);
        } catch (const CObjectVersionException &) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(m_versions.GetNewerCount(), c.stored > 1 ? 1 : 0);
        ASSERT_EQ(m_prompt->GetShown().size(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(c.shown));
            // MB_OK is 0, so the sum is MB_OKCANCEL for the conversion question and plain MB_OK
            // for the refusals.
            EXPECT_EQ(m_prompt->GetShown()[0].type, MB_OK + (c.shown == 489 ? MB_OKCANCEL : 0));
        }
    }
}

TEST_F(ObjectVersionsTest, KeepsTheFirstRecordOfAClass)
{
    m_versions.Reset(false);
    m_versions.Validate(u"A"_s, true, 3, 1);
    m_versions.Validate(u"A"_s, true, 3, 2);
    // Both calls are counted, though only the first one's schemas (current 3, stored 1) are kept.
    EXPECT_EQ(m_versions.GetOlderCount(), 2);
    EXPECT_EQ(m_versions.GetSchema(u"A"_s, true), 1);
    EXPECT_EQ(m_versions.GetSchema(u"A"_s, false), 3);
    EXPECT_EQ(m_versions.GetSchema(u"Unseen"_s, true), -1);
    EXPECT_EQ(m_versions.CompareSchema(u"A"_s, 2, true), -1);
    EXPECT_EQ(m_versions.CompareSchema(u"A"_s, 2, false), 1);
    EXPECT_EQ(m_versions.CompareSchema(u"A"_s, 1, true), 0);
    // A class without a record compares as 0, so 0 alone does not prove that the schemas are
    // equal.
    EXPECT_EQ(m_versions.CompareSchema(u"Unseen"_s, 2, true), 0);
}

TEST_F(ObjectVersionsTest, ResetClearsAttributesButNotLegacyMode)
{
    m_versions.SetString(u"FileName"_s, u"/tmp/a.qlx"_s);
    m_versions.SetInt(u"DocumentCreator"_s, 2);
    m_versions.SetLegacyMode(true);
    EXPECT_EQ(m_versions.GetInt(u"DocumentCreator"_s), 2);
    m_versions.Reset(true);
    EXPECT_EQ(m_versions.GetInt(u"DocumentCreator"_s), 0);
    QString name;
    EXPECT_FALSE(m_versions.GetString(u"FileName"_s, name));
    EXPECT_TRUE(m_versions.IsLegacyMode());
    // Reset leaves this mode on, so it is switched off by hand for the tests that follow.
    m_versions.SetLegacyMode(false);
}

TEST_F(ObjectVersionsTest, CheckSchemaValidatesWhatTheArchiveRead)
{
    m_versions.Reset(true);
    auto current = Load(StoredRecord(3));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->m_schema, 3);
    EXPECT_EQ(m_versions.GetSchema(u"CTestVersioned"_s, true), 3);
    // The base has a class record of its own and is noted separately, with schema 0.
    EXPECT_EQ(m_versions.GetSchema(u"CExObject"_s, true), 0);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());

    // Needed because the first record of a class is kept: schema 3 from the load above would
    // otherwise hide schema 1.
    m_versions.Reset(true);
    auto older = Load(StoredRecord(1));
    ASSERT_TRUE(older);
    EXPECT_EQ(older->m_schema, 1);
    EXPECT_EQ(m_versions.GetOlderCount(), 1);
    EXPECT_EQ(m_prompt->GetShown().size(), 1);

    m_versions.Reset(true);
    EXPECT_THROW(Load(StoredRecord(4)), CObjectVersionException);
    EXPECT_EQ(m_versions.GetNewerCount(), 1);
}

TEST_F(ObjectVersionsTest, CheckSchemaLeavesStoresAndKnownSchemasAlone)
{
    m_versions.Reset(true);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    int schema = -1;
    EXPECT_TRUE(CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CTestVersioned), schema));
    EXPECT_EQ(schema, -1);

    QBuffer input;
    input.open(QIODevice::ReadOnly);
    CArchive loading(&input, CArchive::load);
    // Sets the schema directly, so the empty input is never read.
    loading.SetObjectSchema(1);
    schema = 3; // an item's remembered schema
    EXPECT_TRUE(CObjectVersions::CheckSchema(loading, RUNTIME_CLASS(CTestVersioned), schema));
    EXPECT_EQ(schema, 3);
    EXPECT_EQ(loading.GetObjectSchema(), 1) << "the archive's schema was not consumed";
    EXPECT_EQ(m_versions.GetSchema(u"CTestVersioned"_s, true), -1);
}
