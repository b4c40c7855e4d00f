/*
 * Converts a whole property set to and from one byte array: a fixed header, a table of format ids
 * and offsets, then the sections. Each section writes and reads its own body, while this code
 * places it and records where it starts. Reading is all or nothing for sections: if one fails,
 * those already loaded are dropped too.
 */
#include "core/document/PropertySet.h"

#include <QtEndian>

#include "core/util/ByteReader.h"

namespace {

constexpr qint64 HEADER_SIZE = 28;
constexpr qint64 SECTION_ENTRY_SIZE = 20; // format id and offset

} // namespace

// Adding a format id that is already present returns the existing section with its content, so ids
// stay unique here.
CPropertySection *CPropertySet::AddSection(const QUuid &formatId)
{
    if (CPropertySection *section = GetSection(formatId))
        return section;
    m_sections.push_back(std::make_unique<CPropertySection>(formatId));
    return m_sections.back().get();
}

CPropertySection *CPropertySet::GetSection(const QUuid &formatId) const
{
    for (const auto &section : m_sections) {
        if (section->GetFormatId() == formatId)
            return section.get();
    }
    return nullptr;
}

QByteArray CPropertySet::WriteToStream()
{
    QByteArray out(HEADER_SIZE + SECTION_ENTRY_SIZE * qint64(m_sections.size()), '\0');
    qToLittleEndian(BYTE_ORDER_MARK, out.data());
    qToLittleEndian(m_formatVersion, out.data() + 2);
    qToLittleEndian(m_osVersion, out.data() + 4);
    out.replace(8, 16, FormatIdBytes(m_classId));
    qToLittleEndian(quint32(m_sections.size()), out.data() + 24);
    qint64 entry = HEADER_SIZE;
    for (const auto &section : m_sections) {
        out.replace(entry, 16, FormatIdBytes(section->GetFormatId()));
        // Must be stored before the section appends itself, as the current size is its start. With
        // two sections the first begins at 28 + 2 * 20 = 68.
        qToLittleEndian(quint32(out.size()), out.data() + entry + 16);
        section->WriteToStream(out);
        entry += SECTION_ENTRY_SIZE;
    }
    return out;
}

bool CPropertySet::ReadFromStream(const QByteArray &bytes)
{
    RemoveAll();
    const CByteReader stream(bytes);
    const std::optional<quint16> byteOrder = stream.U16(0);
    const std::optional<quint32> count = stream.U32(24);
    // Having a count at offset 24 means the 28 header bytes are present, so the fixed reads below
    // cannot miss.
    if (!byteOrder || *byteOrder != BYTE_ORDER_MARK || !count
        || *count > (stream.Size() - HEADER_SIZE) / SECTION_ENTRY_SIZE)
        return false;
    m_formatVersion = *stream.U16(2);
    m_osVersion = *stream.U32(4);
    m_classId = FormatIdFromBytes(stream.Slice(8, 16));
    // What remains after header and table is shared by all sections: a stream of 200 bytes with
    // one section leaves 152.
    qint64 budget = stream.Size() - HEADER_SIZE - SECTION_ENTRY_SIZE * qint64(*count);
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 entry = HEADER_SIZE + SECTION_ENTRY_SIZE * qint64(i);
        auto section = std::make_unique<CPropertySection>(FormatIdFromBytes(stream.Slice(entry, 16)));
        if (!section->ReadFromStream(stream, *stream.U32(entry + 16), budget)) {
            RemoveAll();
            return false;
        }
        m_sections.push_back(std::move(section));
    }
    return true;
}
