#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CAnsiCodePage;
class CByteReader;

// Variant types of property values, as stored in property-set streams.
namespace PropertyType {
constexpr quint32 VT_EMPTY = 0;
constexpr quint32 VT_I2 = 2;
constexpr quint32 VT_I4 = 3;
constexpr quint32 VT_R4 = 4;
constexpr quint32 VT_R8 = 5;
constexpr quint32 VT_CY = 6;
constexpr quint32 VT_DATE = 7;
constexpr quint32 VT_BSTR = 8;
constexpr quint32 VT_BOOL = 11;
constexpr quint32 VT_I8 = 20;
constexpr quint32 VT_LPSTR = 30;
constexpr quint32 VT_LPWSTR = 31;
constexpr quint32 VT_FILETIME = 64;
constexpr quint32 VT_BLOB = 65;
constexpr quint32 VT_STREAM = 66;
constexpr quint32 VT_STORAGE = 67;
constexpr quint32 VT_STREAMED_OBJECT = 68;
constexpr quint32 VT_STORED_OBJECT = 69;
constexpr quint32 VT_BLOB_OBJECT = 70;
constexpr quint32 VT_CF = 71;
constexpr quint32 VT_CLSID = 72;
constexpr quint32 VT_VECTOR = 0x1000;
} // namespace PropertyType

// One property of a property-set section: its id, its variant type and its value, held as the bytes
// the stream stores after the type word (length prefixes included, padding excluded).
class CProperty
{
public:
    // Throws nothing: a value that does not match its type leaves the property VT_EMPTY (use Set to
    // learn about it).
    CProperty(quint32 id, const QByteArray &value, quint32 type);

    // False, leaving the property as it was, when the type is not one a property set can hold or the
    // value's bytes are not exactly one value of that type.
    bool Set(quint32 id, const QByteArray &value, quint32 type);

    quint32 GetId() const { return m_id; }
    quint32 GetType() const { return m_type; }
    const QByteArray &GetValue() const { return m_value; }
    // For the length-prefixed string types the characters after the length (terminator included), for
    // every other type the whole value, a blob's length prefix included.
    QByteArrayView Get() const;

    // Appends type, value and padding to the next multiple of 4.
    void WriteToStream(QByteArray &out) const;
    // Reads a type word and one value of that type at offset; false when they do not fit in the
    // stream or the type is unknown.
    bool ReadFromStream(const CByteReader &stream, qint64 offset);

    // The stored size of one value of type at the start of bytes; -1 when the type is not supported or
    // the value runs past the end of bytes.
    static qint64 MeasureValue(quint32 type, QByteArrayView bytes);

    // Value bytes of the common types.
    // VT_LPSTR: the text in the code page (the ANSI code page when none is given) with terminator.
    static QByteArray EncodeText(const QString &text);
    static QByteArray EncodeText(const QString &text, const CAnsiCodePage &codePage);
    static QByteArray EncodeI2(qint16 value);
    static QByteArray EncodeI4(qint32 value);
    static QByteArray EncodeFileTime(quint64 fileTime);

private:
    quint32 m_id = 0;
    quint32 m_type = PropertyType::VT_EMPTY;
    QByteArray m_value;
};
