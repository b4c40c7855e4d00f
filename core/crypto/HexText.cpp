/*
 * Converts bytes to hex digits closed by a check byte, and back. Both directions add up the data
 * bytes in a quint8, so the sum wraps at 256 by itself.
 */
#include "core/crypto/HexText.h"

#include "base/Codec.h"

namespace {

QChar HexDigit(int value)
{
    return QChar(value < 10 ? '0' + value : 'A' + value - 10);
}

void AppendHexByte(QString &text, quint8 byte)
{
    text.append(HexDigit(byte >> 4));
    text.append(HexDigit(byte & 0x0F));
}

// The value of one digit by its Windows-1252 code, without validation.
int DigitValue(QChar c)
{
    const int code = quint8(EncodeAnsiChar(c));
    // 55 is 'A' - 10, so 'F' gives 15; 'a' gives 42, which makes ByteAt read "4a" as 0x6A.
    return code >= '0' && code <= '9' ? code - '0' : code - 55;
}

quint8 ByteAt(QStringView text, qsizetype pos)
{
    return quint8(DigitValue(text[pos + 1]) | (DigitValue(text[pos]) << 4));
}

} // namespace

QString BytesToHexChecked(QByteArrayView data)
{
    QString text;
    text.reserve(2 * data.size() + 2);
    quint8 sum = 0;
    for (char c : data) {
        AppendHexByte(text, quint8(c));
        sum += quint8(c);
    }
    // The bytes FF 02 sum to 0x101, so their text is "FF0201".
    AppendHexByte(text, sum);
    return text;
}

bool HexToBytesChecked(QStringView text, QByteArray &out, qsizetype outCapacity)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    const qsizetype count = (text.size() - 2) / 2;
    if (count > outCapacity)
        return false;

    QByteArray bytes(count, Qt::Uninitialized);
    quint8 sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        bytes[i] = char(ByteAt(text, 2 * i));
        sum += quint8(bytes[i]);
    }
    // Handed over before the sum is compared, so the caller has the decoded bytes even when a
    // wrong check byte makes the result false.
    out = bytes;
    return ByteAt(text, text.size() - 2) == sum;
}
