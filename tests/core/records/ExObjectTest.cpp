#include "core/records/ExObject.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', QByteArray()));
}

QByteArray StoreBag(CExObject &bag)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    bag.Serialize(ar);
    ar.Close();
    return bytes;
}

void LoadBag(const QByteArray &bytes, CExObject &bag)
{
    GetObjectVersions().Reset(true);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    ar.SetObjectSchema(0);
    bag.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
}

CArchiveException::Cause CauseOfLoading(const QByteArray &bytes)
{
    CExObject bag;
    try {
        LoadBag(bytes, bag);
    } catch (const CArchiveException &e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The class record of CExValue as the first value of a bag brings it.
const QByteArray kValueRecord = Hex("ffff 0000 0800") + "CExValue";

} // namespace

TEST(ExObject, SettersAndGettersKeepTypesApart)
{
    CExObject bag;
    bag.SetInt(u"n"_s, 5);
    bag.SetString(u"t"_s, u"text"_s);

    QString text = u"default"_s;
    int number = -1;
    EXPECT_FALSE(bag.GetString(u"n"_s, text));
    EXPECT_FALSE(bag.GetInt(u"t"_s, number));
    EXPECT_FALSE(bag.GetInt(u"missing"_s, number));
    EXPECT_EQ(text, u"default"_s) << "a failed get leaves the default";
    EXPECT_EQ(number, -1);

    bag.SetInt(u"t"_s, 7); // an integer replaces the text
    EXPECT_TRUE(bag.GetInt(u"t"_s, number));
    EXPECT_EQ(number, 7);

    bag.SetString(u"n"_s, QString()); // an empty text removes an integer as well
    bag.SetString(u"missing"_s, QString());
    EXPECT_EQ(bag.GetValueCount(), 1);
    EXPECT_EQ(bag.FindVariant(u"n"_s), nullptr);

    // A text keeps every character, whatever the code page; one that moves into a field stored in the
    // code page reads as that field will store it.
    bag.SetString(u"u"_s, u"a\u03A9\u20AC"_s);
    EXPECT_TRUE(bag.GetString(u"u"_s, text));
    EXPECT_EQ(text, u"a\u03A9\u20AC"_s);
    EXPECT_TRUE(bag.GetStringThroughCodePage(u"u"_s, text));
    EXPECT_EQ(text, u"a?\u20AC"_s);
    text = u"default"_s;
    EXPECT_FALSE(bag.GetStringThroughCodePage(u"missing"_s, text));
    EXPECT_EQ(text, u"default"_s);
}

TEST(ExObject, EmptyBagIsAZeroCount)
{
    CExObject bag;
    EXPECT_EQ(StoreBag(bag), Hex("0000"));
}

TEST(ExObject, WritesValuesInBucketOrder)
{
    // "b" and "s" share bucket 13, "a" is in bucket 12; within a bucket the newest value first.
    CExObject bag;
    bag.SetInt(u"b"_s, 1);
    bag.SetString(u"s"_s, u"x"_s);
    bag.SetInt(u"a"_s, 2);
    bag.SetInt(u"b"_s, 3); // replacing keeps the place
    EXPECT_EQ(StoreBag(bag),
        Hex("0300") + Hex("01 61") + kValueRecord + Hex("0300 02000000") //
            + Hex("01 73 0180 0800 02000000 7800") //
            + Hex("01 62 0180 0300 03000000"));
}

TEST(ExObject, LoadReplacesValuesAndKeepsUnknownTypesForRewriting)
{
    // Keys "f" to "j" fall in buckets 0 to 4 and "a" to "e" in buckets 12 to 16.
    const QByteArray stored = Hex("0a00") //
        + Hex("01 66") + kValueRecord + Hex("0400 0000c03f") // float
        + Hex("01 67 0180 0500 000000000000f83f") // double
        + Hex("01 68 0180 0700 0000000000c0e240") // date
        + Hex("01 69 0180 0600 10270000 00000000") // currency
        + Hex("01 6a 0180 0a00 05400080") // error code
        + Hex("01 61 0180 0000") // empty
        + Hex("01 62 0180 0100") // null
        + Hex("01 63 0180 0200 feff") // 16-bit
        + Hex("01 64 0180 0b00 ffff") // boolean
        + Hex("01 65 0180 1100 7f"); // byte
    CExObject bag;
    bag.SetInt(u"old"_s, 1);
    LoadBag(stored, bag);
    EXPECT_EQ(bag.GetValueCount(), 10);
    EXPECT_EQ(bag.FindVariant(u"old"_s), nullptr);
    ASSERT_NE(bag.FindVariant(u"f"_s), nullptr);
    EXPECT_EQ(bag.FindVariant(u"f"_s)->m_real, 1.5);

    // Stream order went in bucket by bucket (one key per bucket here), so the rewrite is identical.
    EXPECT_EQ(StoreBag(bag), stored);
}

TEST(ExObject, TextValuesAreUtf16WithAByteCount)
{
    CExObject bag;
    bag.SetString(u"k"_s, u"\u00E9\u20AC"_s);
    const QByteArray stored = Hex("0100 01 6b") + kValueRecord + Hex("0800 04000000 e900 ac20");
    EXPECT_EQ(StoreBag(bag), stored);

    // Letters the code page in use lacks come back as they were read, and are written back the same.
    const QByteArray foreign = Hex("0100 01 6b") + kValueRecord + Hex("0800 08000000 a903 6100 3dd8 00de");
    CExObject read;
    LoadBag(foreign, read);
    QString text;
    EXPECT_TRUE(read.GetString(u"k"_s, text));
    EXPECT_EQ(text, u"\u03A9a\U0001F600"_s);
    EXPECT_EQ(StoreBag(read), foreign);
}

TEST(ExObject, BadBagsRaiseArchiveErrors)
{
    const QByteArray oneValue = Hex("0100 01 6b") + kValueRecord;
    struct Case
    {
        const char *label;
        QByteArray bytes;
        CArchiveException::Cause cause;
    } const cases[] = {
        {"count_beyond_the_end", Hex("ffff ffffff00 01 6b"), CArchiveException::endOfFile},
        {"truncated_value", oneValue + Hex("0300 0200"), CArchiveException::endOfFile},
        {"text_beyond_the_end", oneValue + Hex("0800 ffffff7f 6100"), CArchiveException::endOfFile},
        {"unknown_variant_type", oneValue + Hex("0900 00000000"), CArchiveException::genericException},
        {"value_of_another_class",
            Hex("0100 01 6b ffff 0000 0900") + "CExObject" + Hex("0000"),
            CArchiveException::badClass},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CauseOfLoading(c.bytes), c.cause);
    }
}
