#include "core/crypto/HexText.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(HexText, WritesUpperCaseDigitsAndTheByteSum)
{
    EXPECT_EQ(BytesToHexChecked(QByteArray::fromHex("0102030405")), u"01020304050F"_s);
    EXPECT_EQ(BytesToHexChecked(QByteArray::fromHex("ABFF")), u"ABFFAA"_s);
    EXPECT_EQ(BytesToHexChecked({}), u"00"_s);
}

TEST(HexText, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QByteArray decoded;
    EXPECT_TRUE(HexToBytesChecked(BytesToHexChecked(all), decoded, all.size()));
    EXPECT_EQ(decoded, all);
}

TEST(HexText, RefusesWithoutWritingAnything)
{
    struct Case
    {
        const char *label;
        QString text;
        qsizetype capacity;
    } const cases[] = {
        {"empty", u""_s, 10},
        {"odd length", u"01020"_s, 10},
        {"beyond capacity", u"0102030406"_s, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray out = "untouched";
        EXPECT_FALSE(HexToBytesChecked(c.text, out, c.capacity));
        EXPECT_EQ(out, QByteArray("untouched"));
    }
}

TEST(HexText, DecodesEvenWhenTheCheckByteIsWrong)
{
    QByteArray out;
    EXPECT_TRUE(HexToBytesChecked(u"00"_s, out, 0));
    EXPECT_TRUE(out.isEmpty());

    EXPECT_FALSE(HexToBytesChecked(u"01020304050E"_s, out, 5));
    EXPECT_EQ(out, QByteArray::fromHex("0102030405"));
}

// Stored texts were always read with upper-case digits only; a lower-case letter is not its digit.
TEST(HexText, ReadsLowerCaseLettersAsOtherValues)
{
    QByteArray out;
    EXPECT_TRUE(HexToBytesChecked(u"0a2A"_s, out, 1)); // 'a' counts 42, folded into 0x2A
    EXPECT_EQ(out, QByteArray("\x2A"));
    EXPECT_FALSE(HexToBytesChecked(u"0a0A"_s, out, 1));
}
