#include "core/crypto/Blowfish.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

namespace {

CBlowfish::Key KeyFromWord(quint64 word)
{
    CBlowfish::Key key;
    qToBigEndian(word, key.data());
    return key;
}

CBlowfish Keyed(quint64 key, int mode = CBlowfish::StandardSchedule)
{
    CBlowfish cipher;
    cipher.SetKey(KeyFromWord(key), mode);
    return cipher;
}

// One block enciphered without padding, in the stored byte order (each half least significant byte first).
QByteArray EncipherRawBlock(const CBlowfish &cipher, const QByteArray &plain)
{
    quint32 left = qFromLittleEndian<quint32>(plain.constData());
    quint32 right = qFromLittleEndian<quint32>(plain.constData() + 4);
    cipher.EncipherBlock(left, right);
    QByteArray block(8, Qt::Uninitialized);
    qToLittleEndian(left, block.data());
    qToLittleEndian(right, block.data() + 4);
    return block;
}

} // namespace

// Published test vectors; their halves are big-endian words, which the block functions take as they are.
TEST(Blowfish, MatchesPublishedVectors)
{
    struct Case
    {
        quint64 key, plain, cipher;
    } const cases[] = {
        {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
        {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
        {0x3000000000000000, 0x1000000000000001, 0x7D856F9A613063F2},
        {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
        {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
        {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.key);
        const CBlowfish cipher = Keyed(c.key);
        quint32 left = quint32(c.plain >> 32);
        quint32 right = quint32(c.plain);
        cipher.EncipherBlock(left, right);
        EXPECT_EQ((quint64(left) << 32) | right, c.cipher);
        cipher.DecipherBlock(left, right);
        EXPECT_EQ((quint64(left) << 32) | right, c.plain);
    }
}

TEST(Blowfish, BufferReadsHalvesLeastSignificantByteFirst)
{
    const CBlowfish cipher = Keyed(0xFEDCBA9876543210);
    // The plaintext 0123456789ABCDEF of the published vector, each half byte-reversed.
    QByteArray bytes = QByteArray::fromHex("67452301EFCDAB89");
    cipher.EncryptBuffer(bytes);
    ASSERT_EQ(bytes.size(), 16); // a whole block of padding follows a whole block of data
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("0FABCE0A8DA2A0C6"));
    EXPECT_EQ(bytes.mid(8), EncipherRawBlock(cipher, QByteArray(8, '\x08')));
}

TEST(Blowfish, PadsEveryLengthAndRoundTrips)
{
    const CBlowfish cipher = Keyed(0x0123456789ABCDEF);
    for (int n = 0; n <= 17; ++n) {
        SCOPED_TRACE(n);
        QByteArray data;
        for (int i = 0; i < n; ++i)
            data.append(char(i * 37));
        QByteArray bytes = data;
        cipher.EncryptBuffer(bytes);
        EXPECT_EQ(bytes.size(), n == 0 ? 0 : (n / 8 + 1) * 8);
        cipher.DecryptBuffer(bytes);
        EXPECT_EQ(bytes, data);
    }
}

TEST(Blowfish, DecryptTakesAnyLastByteAsACountOfOneToEight)
{
    const CBlowfish cipher = Keyed(0x0123456789ABCDEF);
    struct Case
    {
        char last;
        qsizetype kept;
    } const cases[] = {{'\x00', 0}, {'\x01', 7}, {'\x08', 0}, {'\x09', 7}, {'\xFF', 1}, {'\x0C', 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(quint8(c.last)));
        const QByteArray plain = QByteArray("abcdefg") + c.last;
        QByteArray bytes = EncipherRawBlock(cipher, plain);
        cipher.DecryptBuffer(bytes);
        EXPECT_EQ(bytes, plain.left(c.kept));
    }
}

TEST(Blowfish, DecryptDropsATrailingPartialBlock)
{
    const CBlowfish cipher = Keyed(0x0123456789ABCDEF);
    QByteArray bytes = "secret";
    cipher.EncryptBuffer(bytes);
    cipher.DecryptBuffer(bytes += "xyz");
    EXPECT_EQ(bytes, QByteArray("secret"));

    QByteArray shortBytes = "abc";
    cipher.DecryptBuffer(shortBytes);
    EXPECT_TRUE(shortBytes.isEmpty());
}

TEST(Blowfish, LegacyScheduleGivesADifferentCipherThatStillRoundTrips)
{
    const CBlowfish standard = Keyed(0x0123456789ABCDEF);
    const CBlowfish legacy = Keyed(0x0123456789ABCDEF, CBlowfish::LegacySchedule);
    QByteArray a = "password", b = "password";
    standard.EncryptBuffer(a);
    legacy.EncryptBuffer(b);
    EXPECT_NE(a, b);
    legacy.DecryptBuffer(b);
    EXPECT_EQ(b, QByteArray("password"));
}
