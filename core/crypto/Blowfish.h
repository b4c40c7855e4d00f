#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

#include "core/crypto/BlowfishTables.h"

// The Blowfish block cipher (64-bit blocks, 16 rounds) in ECB mode, as the stored password texts
// use it. Two choices of those texts differ from the common convention and must stay:
//  - each 8-byte block is two 32-bit halves read and written least significant byte first;
//  - the legacy key schedule starts the P-array from zeros instead of the digits of pi.
class CBlowfish
{
public:
    using Key = std::array<quint8, 8>;

    enum Mode
    {
        StandardSchedule = 0,
        LegacySchedule = 1, // bit 0: the P-array starts at zero
    };

    // Runs the whole key schedule; an object is keyed this way before any use.
    void SetKey(const Key &key, int mode);

    // Appends 1 to 8 bytes, each holding their count, then enciphers every block. An empty buffer
    // stays empty.
    void EncryptBuffer(QByteArray &bytes) const;

    // Deciphers every whole block (a trailing partial block is dropped) and removes the padding the
    // last byte counts. The count is not validated, since stored texts are deciphered whatever they
    // hold; it is always 1 to 8 and never reaches past the buffer.
    void DecryptBuffer(QByteArray &bytes) const;

    void EncipherBlock(quint32 &left, quint32 &right) const;
    void DecipherBlock(quint32 &left, quint32 &right) const;

private:
    quint32 Round(quint32 x) const;

    std::array<quint32, BLOWFISH_P_WORDS> m_p{};
    std::array<std::array<quint32, BLOWFISH_S_WORDS>, BLOWFISH_S_BOXES> m_s{};
};
