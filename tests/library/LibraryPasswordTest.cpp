/*
 * Pins down the stored form of a library password, by encoding and decoding and by looking at the
 * padded text under the cipher. The current form is uppercase hex digits closed by a 0, which
 * makes its length odd; the legacy form is plain hex and even, and the decoder tells them apart by
 * that. Fixed stored texts guard files already written, which a round trip alone cannot do.
 */
#include "library/LibraryPassword.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/crypto/PasswordCipher.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString THIRTY_CHARACTERS = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s;

} // namespace

TEST(LibraryPassword, StoredLengthIsOddAndFollowsThePassword)
{
    // The length moves in steps. With the interleaving checked in the next test, AB pads to 3 + 2
    // + 1 = 6 characters and stays at 19, while ABC pads to 3 + 3 + 2 = 8 and moves up to 35.
    struct Case
    {
        QString password;
        qsizetype storedLength;
    } const cases[] = {
        {u""_s, 19},
        {u"A"_s, 19},
        {u"AB"_s, 19},
        {u"ABC"_s, 35},
        {THIRTY_CHARACTERS, 115},
    };
    const QRegularExpression form(u"^[0-9A-F]*0$"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const QString stored = EncodeLibraryPassword(c.password);
        EXPECT_EQ(stored.size(), c.storedLength);
        EXPECT_TRUE(form.match(stored).hasMatch()) << stored.toStdString();
        EXPECT_EQ(DecodeLibraryPassword(stored), c.password);
    }
}

TEST(LibraryPassword, InterleavesRandomPrintableCharacters)
{
    const QString stored = EncodeLibraryPassword(u"PASSWORD"_s);
    // The closing 0 is no part of the cipher text; without it an even number of hex digits is left
    // to decrypt.
    const QString padded = GetPasswordCipher().DecryptFromHex(QStringView(stored).chopped(1));
    // Three in front, then one before each character at an even position: rrr r PA r SS r WO r RD
    ASSERT_EQ(padded.size(), 3 + 8 + 4);
    QString rest;
    for (qsizetype i = 0; i < padded.size(); ++i) {
        // Positions 0 to 2 are random, then 3, 6, 9 and 12; the password sits at 4, 5, 7, 8, 10,
        // 11, 13 and 14.
        if (i < 3 || (i - 3) % 3 == 0) {
            EXPECT_GE(padded[i].unicode(), 33);
            EXPECT_LE(padded[i].unicode(), 126);
        } else {
            rest.append(padded[i]);
        }
    }
    EXPECT_EQ(rest, u"PASSWORD"_s);
}

TEST(LibraryPassword, EncodingTwiceGivesDifferentTextsForOnePassword)
{
    // Even the empty password carries three random characters, so its stored texts differ too.
    for (const QString &password : {u""_s, u"X"_s, THIRTY_CHARACTERS}) {
        const QString first = EncodeLibraryPassword(password);
        const QString second = EncodeLibraryPassword(password);
        EXPECT_NE(first, second);
        EXPECT_EQ(DecodeLibraryPassword(first), password);
        EXPECT_EQ(DecodeLibraryPassword(second), password);
    }
}

TEST(LibraryPassword, ReadsTheLegacyFormByItsEvenLength)
{
    const QString stored = GetLegacyPasswordCipher().EncryptToHex(u"PLANT 7"_s);
    ASSERT_EQ(stored.size() % 2, 0);
    EXPECT_EQ(DecodeLibraryPassword(stored), u"PLANT 7"_s);
    EXPECT_EQ(DecodeLibraryPassword(u"839286A30D9B03D2BE"_s), u"LEGACY"_s);
}

TEST(LibraryPassword, ReadsTextsStoredByEarlierBuilds)
{
    EXPECT_EQ(DecodeLibraryPassword(u"97D41F9337D84582FD4DF842A315284922A"_s), u"LOCKED"_s);
}

TEST(LibraryPassword, DecodesDespiteChangedCheckDigits)
{
    QString stored = EncodeLibraryPassword(u"MACHINE"_s);
    // The two characters before the closing 0 are replaced by letters that are not hex digits. The
    // length stays odd, so the text is still read in the current form.
    stored.replace(stored.size() - 3, 2, u"ZZ"_s);
    EXPECT_EQ(DecodeLibraryPassword(stored), u"MACHINE"_s);
}

TEST(LibraryPassword, DecodingAnythingElseNeverFails)
{
    EXPECT_TRUE(DecodeLibraryPassword(u""_s).isEmpty());
    EXPECT_TRUE(DecodeLibraryPassword(u"0"_s).isEmpty());
    // The results are left open; the calls only have to return. The third text has the valid
    // length 19 but does not end in 0.
    for (const QString &stored : {u"1"_s, u"123"_s, u"ABCDEF0123456789ABC"_s, u"\u20AC\u20AC\u20AC"_s})
        DecodeLibraryPassword(stored);
}
