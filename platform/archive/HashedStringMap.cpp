#include "platform/archive/HashedStringMap.h"

#include "core/Codec.h"

quint32 HashStringKey(const QString &key, quint32 bucketCount)
{
    quint32 hash = 0;
    for (const char c : EncodeAnsi(key)) {
        if (c == '\0')
            break;
        hash = hash * 33 + quint32(qint32(static_cast<signed char>(c)));
    }
    return hash % bucketCount;
}
