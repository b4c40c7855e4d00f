#pragma once

#include <QString>

#include "platform/archive/Object.h"

// Variant type codes of stored values, numbered as the variants of the platform the files come from.
constexpr quint16 VT_EMPTY = 0;
constexpr quint16 VT_NULL = 1;
constexpr quint16 VT_I2 = 2;
constexpr quint16 VT_I4 = 3;
constexpr quint16 VT_R4 = 4;
constexpr quint16 VT_R8 = 5;
constexpr quint16 VT_CY = 6;
constexpr quint16 VT_DATE = 7;
constexpr quint16 VT_BSTR = 8;
constexpr quint16 VT_ERROR = 10;
constexpr quint16 VT_BOOL = 11;
constexpr quint16 VT_UI1 = 17;

// One stored variant: its type code and value. The program itself makes only integers and texts;
// the other scalar types are read from files written elsewhere and written back as they came.
struct CVariant
{
    quint16 m_type = VT_EMPTY;
    qint64 m_integer = 0; // VT_I2, VT_I4, VT_CY (the raw 64-bit currency), VT_ERROR, VT_BOOL, VT_UI1
    double m_real = 0; // VT_R4, VT_R8, VT_DATE
    QString m_text; // VT_BSTR, held as UTF-16

    static CVariant FromInt(qint32 value);
    static CVariant FromString(const QString &text);
    bool operator==(const CVariant &) const = default;
};

// One named value of a record's attribute bag (see CExObject).
class CExValue final : public CObject
{
    DECLARE_SERIAL(CExValue)

public:
    CExValue() = default;
    explicit CExValue(CVariant value)
        : m_value(std::move(value))
    {
    }

    const CVariant &GetVariant() const { return m_value; }
    void SetVariant(const CVariant &value) { m_value = value; }

    void Serialize(CArchive &ar) override;

private:
    CVariant m_value;
};
