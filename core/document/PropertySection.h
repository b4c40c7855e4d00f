#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <map>
#include <unordered_map>
#include <vector>

#include "core/document/Property.h"

class CByteReader;

// One section of a property set: its format id, its properties in order, and its dictionary of
// property names (entry 0 being the section's own name).
class CPropertySection
{
public:
    CPropertySection() = default;
    explicit CPropertySection(const QUuid &formatId)
        : m_formatId(formatId)
    {
    }

    const QUuid &GetFormatId() const { return m_formatId; }
    void SetFormatId(const QUuid &formatId) { m_formatId = formatId; }
    // The byte size of the section as last written or read.
    quint32 GetSize() const { return m_size; }

    // Replaces the value of the property with that id, or appends a new property; false when the
    // value is not one of type.
    bool Set(quint32 id, const QByteArray &value, quint32 type);
    const CProperty *Get(quint32 id) const;
    const std::vector<CProperty> &GetProperties() const { return m_properties; }

    // Adds a dictionary name; false when the name (compared in upper case) is already there.
    bool SetName(quint32 id, const QString &name);
    const std::map<QString, quint32> &GetNames() const { return m_names; }
    const QString &GetSectionName() const { return m_sectionName; }

    void RemoveAll();

    // Appends the section; the dictionary (property 0) always follows the other properties.
    void WriteToStream(QByteArray &out);
    // Reads the section starting at sectionStart of the stream; false when any offset, count or
    // length points outside the stream, or when what it reads passes budget. Entries may point
    // anywhere, several at one value: budget (bytes, shared by every section of a stream and
    // reduced by what each reads) keeps the work and memory of a reading within the stream's size.
    bool ReadFromStream(const CByteReader &stream, qint64 sectionStart, qint64 &budget);

private:
    QByteArray EncodeDictionary() const;
    bool ReadDictionary(const CByteReader &stream, qint64 offset, qint64 &budget);

    QUuid m_formatId;
    quint32 m_size = 0;
    std::vector<CProperty> m_properties;
    std::unordered_map<quint32, size_t> m_index; // property id to its place in m_properties
    std::map<QString, quint32> m_names;
    QString m_sectionName;
};

// A format id as the 16 bytes a property set stores (the first three fields little-endian).
QByteArray FormatIdBytes(const QUuid &formatId);
QUuid FormatIdFromBytes(QByteArrayView bytes);
