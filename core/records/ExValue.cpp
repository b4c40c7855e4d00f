/*
 * Archives one variant as a 16-bit type code followed by data whose size depends on that code. The
 * storing and loading switches must agree on the width for each code, or whatever follows the
 * value is read from the wrong place. In memory the scalars share a 64-bit integer and a double,
 * and take their stored width only in the archive.
 */
#include "core/records/ExValue.h"

#include <QtEndian>

#include "base/Exceptions.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(CExValue, CObject, VERSIONABLE_SCHEMA | 0);

namespace {

void WriteText(CArchive &ar, const QString &text)
{
    // The prefix counts bytes, not characters: "AB" gives 4, then the bytes 41 00 42 00.
    ar << quint32(text.size() * 2);
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian(quint16(text.at(i).unicode()), bytes.data() + 2 * i);
    ar.Write(bytes);
}

QString ReadText(CArchive &ar)
{
    quint32 byteCount;
    ar >> byteCount;
    // The full byte count is read, even when odd, so that the archive stands at the next field; 5
    // bytes give 2 characters.
    const QByteArray bytes = ar.ReadBytes(byteCount);
    // An odd last byte holds no whole character.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    return text;
}

// T sets how many bytes are read and whether they carry a sign: FF FF read as qint16 gives -1, FF
// read as quint8 gives 255.
template <class T>
qint64 ReadInteger(CArchive &ar)
{
    T value;
    ar >> value;
    return value;
}

template <class T>
double ReadReal(CArchive &ar)
{
    T value;
    ar >> value;
    return value;
}

} // namespace

CVariant CVariant::FromInt(qint32 value)
{
    CVariant variant;
    variant.m_type = VT_I4;
    variant.m_integer = value;
    return variant;
}

CVariant CVariant::FromString(const QString &text)
{
    CVariant variant;
    variant.m_type = VT_BSTR;
    variant.m_text = text;
    return variant;
}

void CExValue::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
    if (ar.IsStoring()) {
        ar << m_value.m_type;
        switch (m_value.m_type) {
        case VT_EMPTY:
        case VT_NULL:
            break;
        case VT_I2:
        case VT_BOOL:
            ar << qint16(m_value.m_integer);
            break;
        case VT_UI1:
            ar << quint8(m_value.m_integer);
            break;
        case VT_I4:
        case VT_ERROR:
            ar << qint32(m_value.m_integer);
            break;
        case VT_CY:
            ar << m_value.m_integer;
            break;
        case VT_R4:
            // A value loaded as a float widens to double exactly, so narrowing it here gives back
            // the same number.
            ar << float(m_value.m_real);
            break;
        case VT_R8:
        case VT_DATE:
            ar << m_value.m_real;
            break;
        case VT_BSTR:
            WriteText(ar, m_value.m_text);
            break;
        default:
            Q_ASSERT_X(false, "CExValue::Serialize", "variant type without a stored form");
            break;
        }
        return;
    }

    // Filled aside and moved in at the end: an exception on the way leaves the old value in place,
    // and members the new type does not use go back to their defaults, which the member-wise
    // comparison takes into account.
    CVariant value;
    ar >> value.m_type;
    switch (value.m_type) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
    case VT_BOOL:
        value.m_integer = ReadInteger<qint16>(ar);
        break;
    case VT_UI1:
        value.m_integer = ReadInteger<quint8>(ar);
        break;
    case VT_I4:
    case VT_ERROR:
        value.m_integer = ReadInteger<qint32>(ar);
        break;
    case VT_CY:
        value.m_integer = ReadInteger<qint64>(ar);
        break;
    case VT_R4:
        value.m_real = ReadReal<float>(ar);
        break;
    case VT_R8:
    case VT_DATE:
        value.m_real = ReadReal<double>(ar);
        break;
    case VT_BSTR:
        value.m_text = ReadText(ar);
        break;
    default:
        // The data of an unknown type has no known length: nothing after it can be read.
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    }
    m_value = std::move(value);
}
