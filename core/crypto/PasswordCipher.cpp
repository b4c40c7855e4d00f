#include "core/crypto/PasswordCipher.h"

#include "core/services/Logging.h"
#include "core/settings/SettingsStore.h"

namespace {

// The setting that holds the password key as 16 hexadecimal digits.
constexpr int SETTING_PASSWORD_KEY = 153;

bool ParseKey(const QString &hex, CBlowfish::Key &key)
{
    if (hex.size() != 2 * int(key.size()))
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        bool ok = false;
        key[i] = quint8(QStringView(hex).mid(2 * i, 2).toUInt(&ok, 16));
        if (!ok)
            return false;
    }
    return true;
}

// Library files and shared libraries carry passwords from one installation to another, so every
// installation must decipher with the same key: the setting's built-in default is the value all
// existing files were written with. A malformed setting falls back to that default.
CBlowfish::Key ReadPasswordKey()
{
    CSettingsStore &store = GetSettingsStore();
    CBlowfish::Key key{};
    if (ParseKey(store.GetText(SETTING_PASSWORD_KEY), key))
        return key;
    qCWarning(lcCore) << "the password key setting is not 16 hexadecimal digits; the default key is used";
    QString fallback;
    store.GetDefault(SETTING_PASSWORD_KEY, nullptr, &fallback);
    ParseKey(fallback, key);
    return key;
}

} // namespace

CPasswordCipher::CPasswordCipher(int mode)
    : m_key(ReadPasswordKey())
{
    SetMode(mode != 0 ? CBlowfish::LegacySchedule : CBlowfish::StandardSchedule);
}

const CBlowfish::Key &CPasswordCipher::GetKey() const
{
    return m_key;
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
