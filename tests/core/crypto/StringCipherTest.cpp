#include "core/crypto/PasswordCipher.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// Stored texts travel between installations: these pin the key, the key schedules and the byte order.
TEST(StringCipher, KeepsTheStoredTextsOfEarlierBuilds)
{
    EXPECT_EQ(GetPasswordCipher().EncryptToHex(u"SECRET"_s), u"3C9D720030800300FE"_s);
    EXPECT_EQ(GetLegacyPasswordCipher().EncryptToHex(u"SECRET"_s), u"9D29FB2FD5FE0DE2B2"_s);
}

TEST(StringCipher, EnciphersTheTextAndItsTerminator)
{
    // 7 characters and the terminator fill one block; a whole padding block follows.
    EXPECT_EQ(GetPasswordCipher().EncryptToHex(u"ABCDEFG"_s).size(), 2 * 16 + 2);
    EXPECT_EQ(GetPasswordCipher().EncryptToHex(u""_s).size(), 2 * 8 + 2);
}

TEST(StringCipher, RoundTripsWindows1252Text)
{
    for (const CStringCipher *cipher : {&GetPasswordCipher(), &GetLegacyPasswordCipher()}) {
        for (const QString &text : {u""_s, u"A"_s, u"MIXED case 123"_s, u"\u00DCBER \u20AC"_s}) {
            SCOPED_TRACE(text.toStdString());
            const QString hex = cipher->EncryptToHex(text);
            EXPECT_EQ(hex, hex.toUpper());
            EXPECT_EQ(cipher->DecryptFromHex(hex), text);
        }
    }
}

TEST(StringCipher, IgnoresAWrongCheckByte)
{
    QString hex = GetPasswordCipher().EncryptToHex(u"PLANT"_s);
    hex.replace(hex.size() - 2, 2, hex.endsWith(u"00"_s) ? u"11"_s : u"00"_s);
    EXPECT_EQ(GetPasswordCipher().DecryptFromHex(hex), u"PLANT"_s);
}

TEST(StringCipher, DecipheringAnythingElseNeverFails)
{
    for (const QString &hex : {u""_s, u"0"_s, u"00"_s, u"0102"_s, u"ZZZZZZZZZZZZZZZZZZ"_s, u"not hex text at all!"_s})
        GetPasswordCipher().DecryptFromHex(hex);
    EXPECT_TRUE(GetPasswordCipher().DecryptFromHex(u""_s).isEmpty());
}
