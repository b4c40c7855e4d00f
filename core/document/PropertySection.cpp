/*
 * Keeps the properties of one section in order of first setting, with m_index mapping each id to
 * its position, and turns them into a size word, a count, a table of ids and offsets, the values
 * and a dictionary of names. Reading follows the table back to the values and passes each through
 * Set, so a loaded section obeys the same rules as one built in memory. Offsets in the table count
 * from the section's start, not the stream's.
 */
#include "core/document/PropertySection.h"

#include <QtEndian>

#include "base/Codec.h"
#include "core/util/ByteReader.h"

namespace {

constexpr quint32 DICTIONARY_ID = 0;
// A dictionary entry holds at most this many name bytes, terminator included.
constexpr int MAX_NAME_BYTES = 255;

void AppendU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutU32(QByteArray &out, qint64 offset, quint32 value)
{
    qToLittleEndian(value, out.data() + offset);
}

// The length word counts the terminator: a name of 3 encoded bytes stores 4, and the entry takes 4
// + 4 + 4 = 12 bytes.
void AppendEntry(QByteArray &out, quint32 id, const QString &name)
{
    QByteArray bytes = EncodeAnsi(name);
    bytes.append('\0');
    // Longer names are cut, losing their terminator: the length field still tells where they end.
    bytes.truncate(MAX_NAME_BYTES);
    AppendU32(out, id);
    AppendU32(out, quint32(bytes.size()));
    out.append(bytes);
}

} // namespace

// Only the first three fields change byte order: a data1 of 0x00112233 is stored as 33 22 11 00,
// while the eight bytes of data4 are copied as they stand. FormatIdFromBytes must mirror this
// layout.
QByteArray FormatIdBytes(const QUuid &formatId)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(formatId.data1, bytes.data());
    qToLittleEndian(formatId.data2, bytes.data() + 4);
    qToLittleEndian(formatId.data3, bytes.data() + 6);
    std::copy(std::begin(formatId.data4), std::end(formatId.data4), bytes.begin() + 8);
    return bytes;
}

QUuid FormatIdFromBytes(QByteArrayView bytes)
{
    // Input of any other length gives the null id.
    if (bytes.size() != 16)
        return {};
    const auto *b = reinterpret_cast<const uchar *>(bytes.data());
    return QUuid(qFromLittleEndian<quint32>(b),
        qFromLittleEndian<quint16>(b + 4),
        qFromLittleEndian<quint16>(b + 6),
        b[8],
        b[9],
        b[10],
        b[11],
        b[12],
        b[13],
        b[14],
        b[15]);
}

bool CPropertySection::Set(quint32 id, const QByteArray &value, quint32 type)
{
    // A known id is replaced in its old position, so the order stays and m_index needs no update.
    if (const auto found = m_index.find(id); found != m_index.end())
        return m_properties[found->second].Set(id, value, type);
    CProperty property(id, {}, PropertyType::VT_EMPTY);
    // The value is checked on a local property first, so a refused one leaves neither an index
    // entry nor an empty property behind.
    if (!property.Set(id, value, type))
        return false;
    // The index entry must come before push_back: the size at this moment is the position the new
    // property will take.
    m_index.emplace(id, m_properties.size());
    m_properties.push_back(std::move(property));
    return true;
}

// The pointer goes into m_properties, so adding a property or calling RemoveAll can invalidate it.
const CProperty *CPropertySection::Get(quint32 id) const
{
    const auto found = m_index.find(id);
    return found != m_index.end() ? &m_properties[found->second] : nullptr;
}

// The upper-case form is what gets stored, and later written to the dictionary. For a duplicate
// name the first id stays.
bool CPropertySection::SetName(quint32 id, const QString &name)
{
    return m_names.emplace(name.toUpper(), id).second;
}

// The format id and m_size are kept.
void CPropertySection::RemoveAll()
{
    m_properties.clear();
    m_index.clear();
    m_names.clear();
    m_sectionName.clear();
}

QByteArray CPropertySection::EncodeDictionary() const
{
    QByteArray value;
    // The extra entry is the section's own name, written first even when empty, because
    // ReadDictionary recognises it by its position and id together.
    AppendU32(value, quint32(m_names.size() + 1));
    AppendEntry(value, DICTIONARY_ID, m_sectionName);
    for (const auto &[name, id] : m_names)
        AppendEntry(value, id, name);
    return value;
}

void CPropertySection::WriteToStream(QByteArray &out)
{
    const qint64 start = out.size();
    const quint32 count = quint32(m_properties.size() + 1);
    const qint64 table = start + 8;
    // Header and table are reserved as zeros and patched later, since offsets are known only as
    // the values are appended. With two properties the count is 3, so the first value starts at 8
    // + 24 = 32; if that is a VT_I4, it takes 8 bytes and the second starts at 40.
    out.append(8 + 8 * qint64(count), '\0');
    quint32 index = 0;
    for (const CProperty &property : m_properties) {
        PutU32(out, table + 8 * index, property.GetId());
        PutU32(out, table + 8 * index + 4, quint32(out.size() - start));
        property.WriteToStream(out);
        ++index;
    }
    // The dictionary is not a typed value and carries no padding.
    PutU32(out, table + 8 * index, DICTIONARY_ID);
    PutU32(out, table + 8 * index + 4, quint32(out.size() - start));
    out.append(EncodeDictionary());

    m_size = quint32(out.size() - start);
    PutU32(out, start, m_size);
    PutU32(out, start + 4, count);
}

bool CPropertySection::ReadDictionary(const CByteReader &stream, qint64 offset, qint64 &budget)
{
    const std::optional<quint32> count = stream.U32(offset);
    // Each entry takes at least its id and length words.
    if (!count || *count > (stream.Size() - offset - 4) / 8)
        return false;
    qint64 at = offset + 4;
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<quint32> id = stream.U32(at);
        const std::optional<quint32> length = stream.U32(at + 4);
        budget -= 8 + qint64(*length);
        if (!id || !length || !stream.Contains(at + 8, *length) || budget < 0)
            return false;
        QByteArrayView bytes = stream.Slice(at + 8, *length);
        // Drops the terminator and any further zeros; a name that was cut to the limit has none to
        // drop.
        while (!bytes.isEmpty() && bytes.back() == '\0')
            bytes.chop(1);
        const QString name = DecodeAnsi(bytes.data(), bytes.size());
        // An entry with id 0 further down is taken as an ordinary name. A duplicate name is
        // ignored rather than failing the read.
        if (i == 0 && *id == DICTIONARY_ID)
            m_sectionName = name;
        else
            SetName(*id, name);
        at += 8 + *length;
    }
    return true;
}

bool CPropertySection::ReadFromStream(const CByteReader &stream, qint64 sectionStart, qint64 &budget)
{
    RemoveAll();
    const std::optional<quint32> size = stream.U32(sectionStart);
    const std::optional<quint32> count = stream.U32(sectionStart + 4);
    // Proves that the whole table lies within the stream, which the unchecked reads of each entry
    // below rely on. Dividing the space left avoids multiplying an unverified count.
    if (!size || !count || *count > (stream.Size() - sectionStart - 8) / 8)
        return false;
    budget -= 8 + 8 * qint64(*count);
    if (budget < 0)
        return false;
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 entry = sectionStart + 8 + 8 * qint64(i);
        const quint32 id = *stream.U32(entry);
        const qint64 valueStart = sectionStart + *stream.U32(entry + 4);
        if (id == DICTIONARY_ID) {
            if (!ReadDictionary(stream, valueStart, budget))
                return false;
            continue;
        }
        CProperty property(id, {}, PropertyType::VT_EMPTY);
        if (!property.ReadFromStream(stream, valueStart))
            return false;
        // Values of a sound stream never overlap: what the values read together pass its size is
        // one value counted again.
        budget -= 4 + property.GetValue().size();
        if (budget < 0)
            return false;
        // When an id occurs twice, the later value replaces the earlier one in its position.
        if (!Set(id, property.GetValue(), property.GetType()))
            return false;
    }
    m_size = *size;
    return true;
}
