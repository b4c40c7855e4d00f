#include "library/LibraryPassword.h"

#include <QRandomGenerator>

#include "core/crypto/PasswordCipher.h"

namespace {

// A printable character other than a space: codes 33 to 126.
QChar RandomPrintable()
{
    return QChar(QRandomGenerator::system()->bounded(33, 127));
}

} // namespace

QString EncodeLibraryPassword(const QString &password)
{
    QString padded;
    padded.reserve(4 + password.size() * 3 / 2);
    for (int i = 0; i < 3; ++i)
        padded.append(RandomPrintable());
    // The loop runs at least once, so an empty password still gets a fourth random character.
    qsizetype i = 0;
    do {
        if (i % 2 == 0)
            padded.append(RandomPrintable());
        if (i < password.size())
            padded.append(password[i]);
    } while (++i < password.size());

    return GetPasswordCipher().EncryptToHex(padded) + QLatin1Char('0');
}

QString DecodeLibraryPassword(const QString &stored)
{
    if (stored.size() % 2 == 0)
        return GetLegacyPasswordCipher().DecryptFromHex(stored);

    const QString padded = GetPasswordCipher().DecryptFromHex(QStringView(stored).chopped(1));
    QString password;
    password.reserve(padded.size());
    for (qsizetype i = 3; i < padded.size(); ++i) {
        if ((i - 3) % 3 != 0)
            password.append(padded[i]);
    }
    return password;
}
