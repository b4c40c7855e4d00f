/*
 * Enciphers and deciphers buffers in 8-byte blocks with a P-array and S-boxes that depend on the
 * key. SetKey fills both by running the block cipher on its own half-finished state; the other
 * methods only read them. Each block is handled by itself, so equal blocks encipher alike.
 * Encrypting pads before the first block, and decrypting strips the padding after the last one.
 */
#include "core/crypto/Blowfish.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <utility>

namespace {

constexpr qsizetype BLOCK_SIZE = 8;
constexpr int ROUNDS = 16;

} // namespace

void CBlowfish::SetKey(const Key &key, int mode)
{
    if (mode & LegacySchedule)
        m_p.fill(0);
    else
        m_p = BLOWFISH_INIT_P;
    m_s = BLOWFISH_INIT_S;

    // The key bytes are taken cyclically, the first byte of each group in the most significant position.
    size_t k = 0;
    // With 8 key bytes, the words take bytes 0 to 3 and 4 to 7 in turn.
    for (quint32 &word : m_p) {
        quint32 data = 0;
        for (int i = 0; i < 4; ++i) {
            data = (data << 8) | key[k];
            k = (k + 1) % key.size();
        }
        word ^= data;
    }

    quint32 left = 0;
    quint32 right = 0;
    // Each result is stored before the next call and is also that call's input, so the order is
    // fixed: the whole P-array first, then the S-boxes. Any other order gives a different
    // schedule, and stored texts no longer decipher.
    for (size_t i = 0; i < m_p.size(); i += 2) {
        EncipherBlock(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto &box : m_s) {
        for (size_t i = 0; i < box.size(); i += 2) {
            EncipherBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

quint32 CBlowfish::Round(quint32 x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void CBlowfish::EncipherBlock(quint32 &left, quint32 &right) const
{
    quint32 l = left;
    quint32 r = right;
    for (int i = 0; i < ROUNDS; ++i) {
        l ^= m_p[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round before the two remaining P words are mixed in.
    std::swap(l, r);
    right = r ^ m_p[ROUNDS];
    left = l ^ m_p[ROUNDS + 1];
}

void CBlowfish::DecipherBlock(quint32 &left, quint32 &right) const
{
    quint32 l = left;
    quint32 r = right;
    // The same steps as EncipherBlock with the P words in reverse, 17 down to 2 and then 1 and 0,
    // which undoes it exactly.
    for (int i = ROUNDS + 1; i > 1; --i) {
        l ^= m_p[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    right = r ^ m_p[1];
    left = l ^ m_p[0];
}

void CBlowfish::EncryptBuffer(QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return;
    // 5 bytes gain 3 and 8 bytes gain 8: a full block is added so that the last byte is a count in
    // every case.
    const qsizetype padding = BLOCK_SIZE - bytes.size() % BLOCK_SIZE;
    bytes.append(padding, char(padding));

    // Taken after the append, which may move the buffer.
    char *data = bytes.data();
    for (qsizetype offset = 0; offset < bytes.size(); offset += BLOCK_SIZE) {
        quint32 left = qFromLittleEndian<quint32>(data + offset);
        quint32 right = qFromLittleEndian<quint32>(data + offset + 4);
        EncipherBlock(left, right);
        qToLittleEndian(left, data + offset);
        qToLittleEndian(right, data + offset + 4);
    }
}

void CBlowfish::DecryptBuffer(QByteArray &bytes) const
{
    bytes.truncate(bytes.size() - bytes.size() % BLOCK_SIZE);
    if (bytes.isEmpty())
        return;

    char *data = bytes.data();
    for (qsizetype offset = 0; offset < bytes.size(); offset += BLOCK_SIZE) {
        quint32 left = qFromLittleEndian<quint32>(data + offset);
        quint32 right = qFromLittleEndian<quint32>(data + offset + 4);
        DecipherBlock(left, right);
        qToLittleEndian(left, data + offset);
        qToLittleEndian(right, data + offset + 4);
    }

    // ((v - 1) mod 8) + 1 taken as a true modulo, so a last byte of 0 counts 8 like a byte of 8.
    const int last = quint8(bytes.back());
    // A last byte of 3 gives (3 + 7) % 8 + 1 = 3, and 11 gives 3 as well. The buffer holds at
    // least 8 bytes here, so kept cannot be negative.
    const qsizetype padding = (last + BLOCK_SIZE - 1) % BLOCK_SIZE + 1;
    // What was deciphered beyond the data is not left behind in the buffer's spare capacity.
    const qsizetype kept = bytes.size() - padding;
    for (qsizetype i = kept; i < bytes.size(); ++i)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    bytes.truncate(kept);
}
