#include "tests/fuzz/PasswordFuzzEntry.h"

#include <QByteArray>
#include <QString>

#include "base/Codec.h"
#include "core/crypto/HexText.h"
#include "library/LibraryPassword.h"
#include "tests/fuzz/FuzzSupport.h"

bool FuzzStoredPassword(const char *data, std::size_t size)
{
    const QByteArray bytes(data, qsizetype(size));
    const QString text = DecodeAnsi(bytes);

    DecodeLibraryPassword(text);
    // The current form has one character after its hex text, the legacy form none.
    const QStringView hex = text.size() % 2 ? QStringView(text).chopped(1) : QStringView(text);
    QByteArray decoded;
    const bool valid = HexToBytesChecked(hex, decoded, hex.size());

    QByteArray roundTrip;
    FUZZ_CHECK(HexToBytesChecked(BytesToHexChecked(bytes), roundTrip, bytes.size()));
    FUZZ_CHECK(roundTrip == bytes);

    // Passwords are stored as C strings: a NUL ends one.
    if (!text.contains(QChar(0)))
        FUZZ_CHECK(DecodeLibraryPassword(EncodeLibraryPassword(text)) == text);
    return valid;
}
