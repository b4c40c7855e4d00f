#include "core/PasswordCipher.h"

namespace {

// Fixed by the stored file format: library files and shared libraries carry passwords from one
// installation to another, so every build must decipher with this same key.
constexpr CBlowfish::Key PASSWORD_CIPHER_KEY = {0x51, 0x75, 0x69, 0x6C, 0x6C, 0x21, 0x39, 0x2E};

} // namespace

CPasswordCipher::CPasswordCipher(int mode)
{
    SetMode(mode != 0 ? CBlowfish::LegacySchedule : CBlowfish::StandardSchedule);
}

const CBlowfish::Key &CPasswordCipher::GetKey() const
{
    return PASSWORD_CIPHER_KEY;
}

const CStringCipher &GetPasswordCipher()
{
    static const CPasswordCipher cipher(0);
    return cipher;
}

const CStringCipher &GetLegacyPasswordCipher()
{
    static const CPasswordCipher cipher(1);
    return cipher;
}
