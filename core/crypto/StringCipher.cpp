/*
 * Chains ANSI encoding, Blowfish and checked hex in one call for each direction.
 */
#include "core/crypto/StringCipher.h"

#include <QByteArray>

#include "base/Codec.h"
#include "core/crypto/HexText.h"

QString CStringCipher::EncryptToHex(const QString &text) const
{
    QByteArray bytes = EncodeAnsi(text);
    // DecryptFromHex cuts the text at this zero. It also gives an empty text a block to encipher:
    // 8 bytes, 18 characters.
    bytes.append('\0');
    m_blowfish.EncryptBuffer(bytes);
    return BytesToHexChecked(bytes);
}

QString CStringCipher::DecryptFromHex(QStringView hex) const
{
    QByteArray bytes;
    // A refused text leaves bytes empty, and DecryptBuffer then returns at once.
    HexToBytesChecked(hex, bytes, hex.size()); // a wrong check byte is no reason to give up
    m_blowfish.DecryptBuffer(bytes);
    const qsizetype end = bytes.indexOf('\0');
    return DecodeAnsi(end < 0 ? bytes : bytes.left(end));
}
