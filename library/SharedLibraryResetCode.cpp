/*
 * The challenge alone determines the response: it is hashed together with a fixed text and twelve
 * bytes of the hash become characters. Checking a response therefore means computing it again from
 * the same challenge, and nothing is kept between the calls.
 */
#include "library/SharedLibraryResetCode.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace {

// Letters and digits that cannot be mistaken for one another when read over the telephone.
constexpr char ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

QString Digits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            digits.append(c.toUpper());
    }
    return digits;
}

} // namespace

QString MakeResetChallenge()
{
    const quint32 number = QRandomGenerator::global()->bounded(1000000u);
    // Padded to six digits so that the split after the third one holds: 42 becomes 000042, then
    // 000-042.
    const QString digits = u"%1"_s.arg(qulonglong(number), 6, 10, QChar(u'0'));
    return digits.left(3) + u'-' + digits.mid(3);
}

QString ResetResponseFor(const QString &challenge)
{
    const QByteArray hash = QCryptographicHash::hash(
        "quillestra shared library reset:" + Digits(challenge).toLatin1(), QCryptographicHash::Sha256);
    QString response;
    for (int i = 0; i < 12; ++i) {
        if (i > 0 && i % 4 == 0)
            response.append(u'-');
        // The alphabet has 32 characters and 256 is a multiple of 32, so the remainder favours
        // none of them; byte 37 gives index 5, "F".
        response.append(QChar::fromLatin1(ALPHABET[quint8(hash[i]) % 32]));
    }
    return response;
}

bool IsResetResponseValid(const QString &challenge, const QString &response)
{
    return Digits(response) == Digits(ResetResponseFor(challenge));
}
