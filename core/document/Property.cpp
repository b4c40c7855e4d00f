/*
 * Holds one typed property value as raw bytes and converts between that form and the stream.
 * MeasureValue guards both ways in: Set accepts bytes only when they measure as exactly one value,
 * and ReadFromStream takes as many bytes as it measures. The Encode functions build bytes in the
 * layout Set expects, numbers little-endian.
 */
#include "core/document/Property.h"

#include <QtEndian>

#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "core/util/ByteReader.h"

using namespace PropertyType;

namespace {

// Fixed size of a value of a scalar type; 0 for length-prefixed types, -1 for unsupported ones.
int FixedSize(quint32 type)
{
    switch (type) {
    case VT_EMPTY:
        return 0;
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_R4:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_FILETIME:
        return 8;
    case VT_CLSID:
        return 16;
    default:
        return -1;
    }
}

bool IsLengthPrefixed(quint32 type)
{
    switch (type) {
    case VT_BSTR:
    case VT_LPSTR:
    case VT_BLOB:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
    case VT_BLOB_OBJECT:
    case VT_CF:
    case 73:
    case 74:
    case 75:
        return true;
    default:
        return false;
    }
}

bool IsString(quint32 type)
{
    return type == VT_BSTR || type == VT_LPSTR || type == VT_LPWSTR;
}

// Returns the size with any length prefix, or -1. The length is widened to 64 bits before the
// addition, so a huge one cannot wrap round and pass the bounds check. VT_LPWSTR counts two-byte
// units: a length of 5 gives 4 + 10 = 14 bytes, where VT_LPSTR gives 9.
qint64 MeasureScalar(quint32 type, QByteArrayView bytes)
{
    const CByteReader reader(bytes);
    if (const int fixed = FixedSize(type); fixed >= 0)
        return reader.Contains(0, fixed) ? fixed : -1;
    const std::optional<quint32> length = reader.U32(0);
    if (!length)
        return -1;
    qint64 size = -1;
    if (IsLengthPrefixed(type))
        size = 4 + qint64(*length);
    else if (type == VT_LPWSTR)
        size = 4 + 2 * qint64(*length);
    return size >= 0 && reader.Contains(0, size) ? size : -1;
}

} // namespace

// m_id is initialised before Set runs because a refused Set assigns nothing; the property then
// still carries its id.
CProperty::CProperty(quint32 id, const QByteArray &value, quint32 type)
    : m_id(id)
{
    Set(id, value, type);
}

bool CProperty::Set(quint32 id, const QByteArray &value, quint32 type)
{
    // An unsupported or truncated value measures -1, which no size equals, so this one comparison
    // refuses it along with values that have trailing bytes.
    if (MeasureValue(type, value) != value.size())
        return false;
    m_id = id;
    m_type = type;
    m_value = value;
    return true;
}

QByteArrayView CProperty::Get() const
{
    // A vector of strings keeps its VT_VECTOR bit, so it fails IsString and is returned whole. The
    // view points into m_value and must not outlive a change to it.
    if (IsString(m_type) && m_value.size() >= 4)
        return QByteArrayView(m_value).sliced(4);
    return m_value;
}

void CProperty::WriteToStream(QByteArray &out) const
{
    char type[4];
    qToLittleEndian(m_type, type);
    out.append(type, 4);
    out.append(m_value);
    // The outer % 4 turns a padding of 4 into 0: 6 value bytes get 2 zeros, 8 get none.
    out.append((4 - m_value.size() % 4) % 4, '\0');
}

bool CProperty::ReadFromStream(const CByteReader &stream, qint64 offset)
{
    const std::optional<quint32> type = stream.U32(offset);
    if (!type)
        return false;
    const QByteArrayView rest = stream.Slice(offset + 4, stream.Size() - offset - 4);
    const qint64 size = MeasureValue(*type, rest);
    if (size < 0)
        return false;
    m_type = *type;
    m_value = rest.first(size).toByteArray();
    return true;
}

qint64 CProperty::MeasureValue(quint32 type, QByteArrayView bytes)
{
    if (!(type & VT_VECTOR))
        return MeasureScalar(type, bytes);
    const quint32 elementType = type & ~VT_VECTOR;
    if (elementType == VT_EMPTY
        || (FixedSize(elementType) < 0 && !IsLengthPrefixed(elementType) && elementType != VT_LPWSTR))
        return -1;
    const std::optional<quint32> count = CByteReader(bytes).U32(0);
    if (!count)
        return -1;
    // Every element takes at least one byte (four for the prefixed ones), so a count beyond what is
    // left is refused before walking it.
    if (*count > bytes.size())
        return -1;
    // Starts past the count word: VT_VECTOR with VT_I2 and a count of 3 measures 4 + 3 * 2 = 10.
    qint64 offset = 4;
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 size = MeasureScalar(elementType, bytes.sliced(offset));
        if (size < 0)
            return -1;
        offset += size;
    }
    return offset;
}

QByteArray CProperty::EncodeText(const QString &text)
{
    return EncodeText(text, ActiveAnsiCodePage());
}

QByteArray CProperty::EncodeText(const QString &text, const CAnsiCodePage &codePage)
{
    const QByteArray chars = codePage.Encode(text);
    QByteArray value(4, '\0');
    // The length counts the terminator: text of three encoded bytes stores 4 and makes a value of
    // 8 bytes.
    qToLittleEndian(quint32(chars.size() + 1), value.data());
    value.append(chars);
    value.append('\0');
    return value;
}

QByteArray CProperty::EncodeI2(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray CProperty::EncodeI4(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray CProperty::EncodeFileTime(quint64 fileTime)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(fileTime, bytes.data());
    return bytes;
}
