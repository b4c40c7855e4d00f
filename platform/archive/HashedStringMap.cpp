/*
 * Computes the bucket that places a key in a map's iteration order, and so in stored files.
 */
#include "platform/archive/HashedStringMap.h"

#include "base/Codec.h"

quint32 HashStringKey(const QString &key, quint32 bucketCount)
{
    // Keys are short names: encoded on the stack, long ones allocated.
    constexpr qsizetype STACK_KEY = 256;
    char small[STACK_KEY];
    QByteArray large;
    const char *bytes = small;
    qsizetype length = 0;
    if (MaxAnsiBytes(key.size()) <= STACK_KEY) {
        length = EncodeAnsi(QStringView(key), small);
    } else {
        large = EncodeAnsi(key);
        bytes = large.constData();
        length = large.size();
    }
    // Unsigned arithmetic wraps modulo 2^32. "Ab" gives 65 * 33 + 98 = 2243, which is bucket 16 of
    // 17.
    quint32 hash = 0;
    for (qsizetype i = 0; i < length && bytes[i] != '\0'; ++i)
        hash = hash * 33 + quint32(qint32(static_cast<signed char>(bytes[i])));
    return hash % bucketCount;
}
