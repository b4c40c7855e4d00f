/*
 * Tests that the summary property stream is written, read and checked correctly, using fixture
 * bytes and deliberately damaged copies. A summary is built in memory and written to a storage,
 * then either compared as raw bytes or read back by a second object, so writer and reader are held
 * against each other and against a fixed file. The damage test patches a good stream at offsets
 * counted from the section start at byte 48, so a change of layout moves those offsets too. The
 * later tests go below the summary to property sets, sections and single values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "core/document/PropertySet.h"
#include "core/document/SummaryInfo.h"
#include "core/util/ByteReader.h"
#include "platform/storage/Storage.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace PropertyType;

namespace {

constexpr quint64 CREATED = 0x01DB4E5F12345678ull;

// An unreadable fixture gives an empty array and no failure here, so the caller has to check for
// emptiness before using the bytes.
QByteArray Fixture(const QString &name)
{
    QFile file(QStringLiteral(QUILL_FIXTURES_DIR) + u"/core/document/summary/"_s + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The summary of a new document as the document sets it up.
CSummaryInfo NewDocumentSummary()
{
    // The byte comparison with new-document.bin rests on these values: changing one here means
    // making the fixture anew.
    CSummaryInfo summary;
    summary.RecordCreateDate(CREATED);
    summary.SetPageCount(1);
    summary.SetAppName(u"Quillestra 9.0.1 Beta"_s);
    return summary;
}

// A failed write is reported but does not stop the test, and an absent stream comes back as an
// empty array.
QByteArray WrittenStream(CSummaryInfo &summary)
{
    CStorage root;
    EXPECT_TRUE(summary.WriteToStorage(&root));
    return root.ReadStream(CSummaryInfo::STREAM_NAME).value_or(QByteArray());
}

void PutU32(QByteArray &bytes, qint64 offset, quint32 value)
{
    // data() detaches the array from copies it shares, so patching a copy leaves the good stream
    // as it was. Nothing checks the range: four bytes must exist at the offset.
    qToLittleEndian(value, bytes.data() + offset);
}

} // namespace

TEST(SummaryInfo, NewDocumentStreamMatchesTheFormatByteForByte)
{
    CSummaryInfo summary = NewDocumentSummary();
    const QByteArray expected = Fixture(u"new-document.bin"_s);
    // An unreadable fixture and a stream that was not written would both be empty and compare
    // equal, so the fixture is checked first.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(WrittenStream(summary), expected);
    // The 48 bytes ahead of the section are a 28-byte header and one 20-byte list entry, a 16-byte
    // format id plus a 4-byte offset. The section's own size leaves them out.
    EXPECT_EQ(summary.GetSection().GetSize(), quint32(expected.size() - 48));
}

TEST(SummaryInfo, StreamReadsBackWithItsValues)
{
    CSummaryInfo written = NewDocumentSummary();
    written.SetTitle(u"Press line – cell 3"_s);
    written.IncrementRevision();
    CStorage root;
    ASSERT_TRUE(written.WriteToStorage(&root));

    CSummaryInfo read;
    ASSERT_TRUE(read.ReadFromStorage(&root));
    EXPECT_EQ(read.GetText(CSummaryInfo::PID_TITLE), u"Press line – cell 3"_s);
    EXPECT_EQ(read.GetText(CSummaryInfo::PID_REVNUMBER), u"1"_s);
    EXPECT_EQ(read.GetText(CSummaryInfo::PID_APPNAME), u"Quillestra 9.0.1 Beta"_s);
    EXPECT_EQ(read.GetFileTime(CSummaryInfo::PID_CREATE_DTM), CREATED);
    // 18 properties and the dictionary, in the file's order.
    EXPECT_EQ(read.GetSection().GetProperties().size(), 18u);
    EXPECT_EQ(read.GetSection().GetProperties()[11].GetId(), quint32(CSummaryInfo::PID_LASTSAVE_DTM));
    // The right side is an optional, so a missing stream differs even from an empty array. Writing
    // what was read has to reproduce the same bytes.
    EXPECT_EQ(WrittenStream(read), root.ReadStream(CSummaryInfo::STREAM_NAME));
}

TEST(SummaryInfo, TwoSavesCountRevisionsAndEditTime)
{
    CSummaryInfo summary = NewDocumentSummary();
    // The count restarts at each save, so the two spans are 600'000'000 and 1'200'000'000 and add
    // up to 1'800'000'000, three minutes in units of 100 ns.
    summary.StartEditTimeCount(CREATED);
    for (quint64 saveTime : {CREATED + 600'000'000ull, CREATED + 1'800'000'000ull}) {
        summary.RecordSaveDate(saveTime);
        summary.IncrementRevision();
        summary.AddCountToEditTime(saveTime);
        summary.StartEditTimeCount(saveTime);
    }
    EXPECT_EQ(summary.GetText(CSummaryInfo::PID_REVNUMBER), u"2"_s);
    EXPECT_EQ(summary.GetFileTime(CSummaryInfo::PID_CREATE_DTM), CREATED);
    EXPECT_EQ(summary.GetFileTime(CSummaryInfo::PID_LASTSAVE_DTM), CREATED + 1'800'000'000ull);
    EXPECT_EQ(summary.GetFileTime(CSummaryInfo::PID_EDITTIME), 1'800'000'000ull);
}

TEST(SummaryInfo, MissingStreamKeepsTheDefaults)
{
    CStorage flat;
    flat.WriteStream(u"Contents"_s, "archive");
    CSummaryInfo summary;
    // A storage without the summary stream is no error: the read succeeds and the first increment
    // takes the revision to 1. A null storage is what makes reading and writing fail.
    EXPECT_TRUE(summary.ReadFromStorage(&flat));
    summary.IncrementRevision();
    EXPECT_EQ(summary.GetText(CSummaryInfo::PID_REVNUMBER), u"1"_s);
    EXPECT_FALSE(summary.ReadFromStorage(nullptr));
    EXPECT_FALSE(summary.WriteToStorage(nullptr));
}

TEST(SummaryInfo, DamagedStreamsGiveTheDefaults)
{
    CSummaryInfo source = NewDocumentSummary();
    source.SetTitle(u"Kept?"_s);
    const QByteArray good = WrittenStream(source);
    const CByteReader reader(good);
    const qint64 section = 48;
    // A section opens with its size and property count, four bytes each, followed by 8-byte
    // entries of id and offset. So +4 from here is the first value's offset and +12 the second's,
    // both counted from the section start. These constants are known at compile time, which lets
    // lambdas without a capture use them.
    const qint64 firstValueEntry = section + 8;

    struct Damage
    {
        const char *label;
        std::function<void(QByteArray &)> apply;
    };
    // Some numbers wrap in 32 bits: 0x20000000 entries of 8 bytes make 2^32, which becomes 0, and
    // 48 + 0xFFFFFFF0 becomes 32, so a bounds check in 32-bit arithmetic would let them pass. The
    // dictionary ends the stream with 13 bytes: count, id and name length of four bytes each, then
    // one byte of name. That puts the count at size - 13 and the length at size - 5.
    const Damage damages[] = {
        {"empty", [](QByteArray &b) { b.clear(); }},
        {"header only", [](QByteArray &b) { b.truncate(28); }},
        {"big-endian byte order",
            [](QByteArray &b) {
                // A little-endian stream starts with FE FF; the swapped pair announces the other
                // byte order, which is refused, not converted.
                b[0] = '\xFF';
                b[1] = '\xFE';
            }},
        {"section count beyond end", [](QByteArray &b) { PutU32(b, 24, 0x10000000); }},
        {"section offset beyond end", [](QByteArray &b) { PutU32(b, 44, 0x7FFFFFF0); }},
        {"property count beyond end", [](QByteArray &b) { PutU32(b, section + 4, 0x20000000); }},
        {"value offset beyond end", [](QByteArray &b) { PutU32(b, firstValueEntry + 4, 0xFFFFFFF0); }},
        {"unknown value type", [&](QByteArray &b) { PutU32(b, section + *reader.U32(firstValueEntry + 4), 0x0FFF); }},
        {"string length beyond end",
            [&](QByteArray &b) { PutU32(b, section + *reader.U32(firstValueEntry + 12) + 4, 0x7FFFFFFF); }},
        {"dictionary count beyond end", [&](QByteArray &b) { PutU32(b, good.size() - 13, 0x40000000); }},
        {"dictionary name beyond end", [&](QByteArray &b) { PutU32(b, good.size() - 5, 0x1000); }},
        {"last byte missing", [](QByteArray &b) { b.chop(1); }},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.label);
        QByteArray bytes = good;
        damage.apply(bytes);
        CStorage root;
        root.WriteStream(CSummaryInfo::STREAM_NAME, bytes);
        CSummaryInfo summary;
        // This title must be gone after the failed read, which resets the summary to its 18
        // default properties and keeps neither old values nor a half-read mix.
        summary.SetTitle(u"before"_s);
        EXPECT_FALSE(summary.ReadFromStorage(&root));
        EXPECT_EQ(summary.GetText(CSummaryInfo::PID_TITLE), QString());
        EXPECT_EQ(summary.GetSection().GetProperties().size(), 18u);
    }
    // Every truncation fails cleanly.
    for (qsizetype size = 0; size < good.size(); ++size) {
        CPropertySet set;
        EXPECT_FALSE(set.ReadFromStream(good.left(size))) << size;
    }
}

// Read as written, each would cost its size once per entry: 16 MB and more for a 36 KB stream.
TEST(PropertySet, StreamsWhoseEntriesShareOnePlaceAreRefused)
{
    for (const QString &name : {u"shared-value.bin"_s, u"shared-dictionary.bin"_s, u"shared-section.bin"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = Fixture(name);
        // An empty stream is refused too, so without this check a missing fixture would let the
        // test pass.
        ASSERT_FALSE(bytes.isEmpty());
        CPropertySet set;
        EXPECT_FALSE(set.ReadFromStream(bytes));
        EXPECT_EQ(set.GetSectionCount(), 0);
    }
}

TEST(PropertySection, StringValuesArePaddedToFourBytes)
{
    // A value takes a 4-byte type, a 4-byte length, the text and its terminating zero, filled up
    // to a multiple of four. The empty text needs 9 bytes and gets 12, abc needs exactly 12, and
    // abcd needs 13 and gets 16.
    const struct
    {
        QString text;
        qsizetype streamBytes;
    } cases[] = {{u""_s, 12}, {u"abc"_s, 12}, {u"abcd"_s, 16}, {u"abcdefg"_s, 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CProperty property(2, CProperty::EncodeText(c.text), VT_LPSTR);
        QByteArray out;
        property.WriteToStream(out);
        EXPECT_EQ(out.size(), c.streamBytes);
    }
}

TEST(PropertySection, ValuesMustMatchTheirType)
{
    // A refused Set must leave the section alone: id 1 still holds its first value at the end, and
    // id 2 does not come into being.
    CPropertySection section(CSummaryInfo::FMTID_SUMMARY_INFORMATION);
    EXPECT_TRUE(section.Set(1, CProperty::EncodeI2(5), VT_I2));
    EXPECT_FALSE(section.Set(1, CProperty::EncodeI4(5), VT_I2)); // wrong size
    EXPECT_FALSE(section.Set(2, "abc", 0x0FFF)); // unknown type
    EXPECT_EQ(section.Get(2), nullptr);
    // A vector of two strings: count, then each element without padding.
    QByteArray vector =
        QByteArray::fromHex("02000000") + CProperty::EncodeText(u"a"_s) + CProperty::EncodeText(u"bc"_s);
    EXPECT_TRUE(section.Set(3, vector, VT_VECTOR | VT_LPSTR));
    // One byte short, the last string no longer reaches the length stored in front of it.
    EXPECT_FALSE(section.Set(3, vector.left(vector.size() - 1), VT_VECTOR | VT_LPSTR));
    EXPECT_EQ(section.Get(1)->GetValue(), CProperty::EncodeI2(5));
}

TEST(PropertySection, DictionaryNamesRoundTrip)
{
    CPropertySet set;
    CPropertySection *section = set.AddSection(CSummaryInfo::FMTID_SUMMARY_INFORMATION);
    section->Set(2, CProperty::EncodeI4(7), VT_I4);
    EXPECT_TRUE(section->SetName(2, u"Weight"_s));
    // Names are unique regardless of case, so id 2 already holds this one. A name needs no value
    // behind it, as id 4 shows.
    EXPECT_FALSE(section->SetName(3, u"WEIGHT"_s));
    EXPECT_TRUE(section->SetName(4, QString(300, u'n')));

    CPropertySet read;
    ASSERT_TRUE(read.ReadFromStream(set.WriteToStream()));
    const CPropertySection *readSection = read.GetSection(CSummaryInfo::FMTID_SUMMARY_INFORMATION);
    ASSERT_NE(readSection, nullptr);
    EXPECT_EQ(readSection->GetNames().at(u"WEIGHT"_s), 2u);
    // A name longer than an entry holds is cut to 255 bytes.
    EXPECT_EQ(readSection->GetNames().at(QString(255, u'N')), 4u);
    EXPECT_EQ(read.GetSection(QUuid()), nullptr);
}
