#pragma once

#include <QByteArray>
#include <QUuid>

#include <memory>
#include <vector>

#include "core/document/PropertySection.h"

// A serialized OLE property set: a header with byte order, format version, OS version and class id,
// then sections of typed properties. Written by our own code, byte for byte as other programs expect
// to find it in a document's summary-information stream.
class CPropertySet
{
public:
    static constexpr quint16 BYTE_ORDER_MARK = 0xFFFE;

    CPropertySet() = default;

    quint16 GetFormatVersion() const { return m_formatVersion; }
    void SetFormatVersion(quint16 version) { m_formatVersion = version; }
    quint32 GetOSVersion() const { return m_osVersion; }
    void SetOSVersion(quint32 version) { m_osVersion = version; }
    const QUuid &GetClassId() const { return m_classId; }
    void SetClassId(const QUuid &classId) { m_classId = classId; }

    // The section with that format id, appended when there is none. Sections keep their address
    // for the set's lifetime, until RemoveAll or a read.
    CPropertySection *AddSection(const QUuid &formatId);
    CPropertySection *GetSection(const QUuid &formatId) const;
    int GetSectionCount() const { return int(m_sections.size()); }
    void RemoveAll() { m_sections.clear(); }

    QByteArray WriteToStream();
    // Replaces every section with those of stream; false (holding no section) when the stream is
    // short, is not little-endian, or any offset or count in it points outside it.
    bool ReadFromStream(const QByteArray &stream);

private:
    quint16 m_formatVersion = 0;
    quint32 m_osVersion = 0;
    QUuid m_classId;
    std::vector<std::unique_ptr<CPropertySection>> m_sections;
};
