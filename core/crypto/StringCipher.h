#pragma once

#include <QString>
#include <QStringView>

#include "core/crypto/Blowfish.h"

// Turns a text into enciphered hexadecimal text with a check byte, and back. A concrete cipher names
// its built-in key and keys the cipher in its constructor.
class CStringCipher
{
public:
    virtual ~CStringCipher() = default;
    Q_DISABLE_COPY_MOVE(CStringCipher)

    // The text's bytes in the ANSI code page and a terminating zero, padded and enciphered, as checked hex.
    QString EncryptToHex(const QString &text) const;

    // The reverse; the check byte is not verified, and text that was not made by EncryptToHex under
    // the same key gives unspecified characters, never an error.
    QString DecryptFromHex(QStringView hex) const;

protected:
    CStringCipher() = default;

    virtual const CBlowfish::Key &GetKey() const = 0;
    void SetMode(int mode) { m_blowfish.SetKey(GetKey(), mode); }

private:
    CBlowfish m_blowfish;
};
