/*
 * Each function both stores and loads one kind of collection, the archive's mode choosing the
 * direction. Loading reads the count first and tells ReadCount the fewest bytes an element can
 * take, so an impossible count throws before memory is reserved for it.
 */
#include "platform/archive/ArchiveCollections.h"

#include <algorithm>
#include <utility>

namespace {

// Room reserved up front for a count read from a stream: never more than what can really be there.
qsizetype ReserveFor(CArchive &ar, quint32 count, qint64 elementSize)
{
    // A device of unknown size reports -1 and can't disprove a count, so the reservation stops at
    // 1024: a count of 5000 reserves 1024 and the list grows as elements really arrive.
    const qint64 remaining = ar.BytesRemaining();
    return qsizetype(remaining < 0 ? std::min<qint64>(count, 1024) : std::min<qint64>(count, remaining / elementSize));
}

} // namespace

void SerializeStringArray(CArchive &ar, QStringList &texts)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(texts.size()));
        for (const QString &text : std::as_const(texts))
            ar << text;
        return;
    }
    texts.clear();
    const quint32 count = ar.ReadCount(1);
    texts.reserve(ReserveFor(ar, count, 1));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        ar >> text;
        texts.append(std::move(text));
    }
}

void SerializeByteArray(CArchive &ar, QByteArray &bytes)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(bytes.size()));
        ar.Write(bytes);
        return;
    }
    // The old bytes are replaced only once ReadBytes has succeeded; the list and map loaders clear
    // first and keep a partial result when a read throws.
    const quint32 count = ar.ReadCount(1);
    bytes = ar.ReadBytes(count);
}

void SerializeDWordArray(CArchive &ar, QList<quint32> &values)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(values.size()));
        for (const quint32 value : std::as_const(values))
            ar << value;
        return;
    }
    values.clear();
    const quint32 count = ar.ReadCount(4);
    values.reserve(ReserveFor(ar, count, 4));
    for (quint32 i = 0; i < count; ++i) {
        quint32 value;
        ar >> value;
        values.append(value);
    }
}

void SerializeStringMap(CArchive &ar, CMapStringToString &map)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(map.size()));
        map.ForEach([&ar](const QString &key, const QString &value) { ar << key << value; });
        return;
    }
    map.Clear();
    // An entry is two texts, each with at least a one-byte length prefix, so 10 remaining bytes
    // admit at most 5 entries.
    const quint32 count = ar.ReadCount(2);
    for (quint32 i = 0; i < count; ++i) {
        QString key, value;
        ar >> key >> value;
        // A repeated key overwrites the earlier value, so the map can end up with fewer than count
        // entries.
        map.SetAt(key, std::move(value));
    }
}
