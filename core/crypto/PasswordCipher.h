#pragma once

#include "core/crypto/StringCipher.h"

// The cipher of stored passwords (library files and the shared library), keyed with the password key
// read from the settings on construction.
class CPasswordCipher final : public CStringCipher
{
public:
    // mode: 0 the standard key schedule, nonzero the legacy one.
    explicit CPasswordCipher(int mode);

protected:
    const CBlowfish::Key &GetKey() const override;

private:
    CBlowfish::Key m_key;
};

// The two process-wide password ciphers, built on first use; callers never delete them.
// The standard one writes every password and reads the current stored form; the legacy one only reads
// passwords stored by older versions.
const CStringCipher &GetPasswordCipher();
const CStringCipher &GetLegacyPasswordCipher();
