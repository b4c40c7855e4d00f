/*
 * Extracts the raw version resource from a PE image. FindPeVersionResource goes from the headers
 * to the resource directory, collects the section table and descends three tree levels with
 * FindDirectoryEntry. Two kinds of position must be kept apart: the headers and the final data
 * entry hold RVAs, which RvaToOffset converts to file offsets, while links inside the tree count
 * from its start. A field that cannot be read ends the search with an empty result.
 */
#include "core/formats/PeImage.h"

#include <QList>

#include "core/util/ByteReader.h"

namespace {

constexpr qint64 PE_OFFSET_FIELD = 60;
constexpr qint64 COFF_HEADER_SIZE = 20;
constexpr qint64 SECTION_HEADER_SIZE = 40;
constexpr quint16 PE32_MAGIC = 0x10B;
constexpr quint16 PE32PLUS_MAGIC = 0x20B;
constexpr quint32 RESOURCE_DIRECTORY_INDEX = 2;
constexpr quint32 RT_VERSION = 16;
constexpr quint32 VERSION_RESOURCE_ID = 1;
constexpr quint32 SUBDIRECTORY_FLAG = 0x80000000;
constexpr quint32 NAMED_ENTRY_FLAG = 0x80000000;

struct CSection
{
    quint32 virtualAddress;
    quint32 rawSize;
    quint32 rawOffset;
};

// Where the data at rva lies in the file, given that length bytes must follow it there.
std::optional<qint64> RvaToOffset(
    const CByteReader &reader, const QList<CSection> &sections, quint32 rva, qint64 length)
{
    for (const CSection &s : sections) {
        const qint64 start = s.virtualAddress;
        const qint64 rawEnd = start + s.rawSize; // bytes beyond the raw data are zero-fill, not in the file
        // All the requested bytes must lie in the raw data of one section, so a block that runs
        // past its end is refused.
        if (rva < start || rva >= rawEnd || length > rawEnd - rva)
            continue;
        // With virtualAddress 0x3000 and rawOffset 0x1200, rva 0x3050 lies at file offset 0x1250.
        const qint64 offset = qint64(s.rawOffset) + (rva - start);
        if (reader.Contains(offset, length))
            return offset;
    }
    return std::nullopt;
}

// The resource directory entry with the given id in the directory at dirOffset (relative to the
// resource section, whose bytes are resources); the first entry when id is empty.
std::optional<quint32> FindDirectoryEntry(const CByteReader &resources, qint64 dirOffset, std::optional<quint32> id)
{
    const auto namedCount = resources.U16(dirOffset + 12);
    const auto idCount = resources.U16(dirOffset + 14);
    if (!namedCount || !idCount)
        return std::nullopt;
    const qint64 first = dirOffset + 16;
    // Named entries and id entries follow each other in one run of 8-byte records, so one loop
    // covers both.
    const int total = *namedCount + *idCount;
    for (int i = 0; i < total; ++i) {
        const auto name = resources.U32(first + i * 8);
        const auto target = resources.U32(first + i * 8 + 4);
        if (!name || !target)
            return std::nullopt;
        // With the flag set the field refers to a name string, not to an id, so such entries match
        // only when no id is asked for.
        if (!id || (!(*name & NAMED_ENTRY_FLAG) && *name == *id))
            return *target;
    }
    return std::nullopt;
}

} // namespace

bool IsPortableExecutable(QByteArrayView image)
{
    const CByteReader reader(image);
    const auto peOffset = reader.U32(PE_OFFSET_FIELD);
    // The explicit length keeps the two NUL bytes in the comparison.
    return peOffset && reader.Slice(*peOffset, 4) == QByteArrayView("PE\0\0", 4);
}

std::optional<QByteArray> FindPeVersionResource(QByteArrayView image)
{
    if (!IsPortableExecutable(image))
        return std::nullopt;
    const CByteReader reader(image);
    // The dereference relies on IsPortableExecutable having read the same field.
    const qint64 coff = qint64(*reader.U32(PE_OFFSET_FIELD)) + 4;
    const auto sectionCount = reader.U16(coff + 2);
    const auto optionalSize = reader.U16(coff + 16);
    if (!sectionCount || !optionalSize)
        return std::nullopt;

    const qint64 optional = coff + COFF_HEADER_SIZE;
    const auto magic = reader.U16(optional);
    if (!magic || (*magic != PE32_MAGIC && *magic != PE32PLUS_MAGIC))
        return std::nullopt;
    const qint64 countField = *magic == PE32_MAGIC ? 92 : 108;
    // Each directory entry is 8 bytes and the first follows the 4-byte count, which puts the
    // resource entry at 112 for PE32 and 128 for PE32+.
    const qint64 resourceField = countField + 4 + RESOURCE_DIRECTORY_INDEX * 8;
    const auto directoryCount = reader.U32(optional + countField);
    // The entry must be counted as present and also lie within the declared size of the optional
    // header.
    if (!directoryCount || *directoryCount <= RESOURCE_DIRECTORY_INDEX || resourceField + 8 > *optionalSize)
        return std::nullopt;
    const auto resourceRva = reader.U32(optional + resourceField);
    const auto resourceSize = reader.U32(optional + resourceField + 4);
    if (!resourceRva || !resourceSize || *resourceRva == 0)
        return std::nullopt;

    QList<CSection> sections;
    // The section table starts after the declared optional header size, which can differ between
    // files.
    const qint64 table = optional + *optionalSize;
    if (!reader.Contains(table, qint64(*sectionCount) * SECTION_HEADER_SIZE))
        return std::nullopt;
    for (int i = 0; i < *sectionCount; ++i) {
        const qint64 at = table + i * SECTION_HEADER_SIZE;
        // The check of the whole table above makes these reads valid.
        sections.append({*reader.U32(at + 12), *reader.U32(at + 16), *reader.U32(at + 20)});
    }

    // The resource tree: type, then name, then language; offsets are relative to its start.
    const auto resourceOffset = RvaToOffset(reader, sections, *resourceRva, 16);
    if (!resourceOffset)
        return std::nullopt;
    // Starts at the root directory, so offsets stored in the tree can be used unchanged.
    const CByteReader resources(image.sliced(*resourceOffset));
    // The empty last step takes the first language listed, whichever it is.
    const std::optional<quint32> path[] = {RT_VERSION, VERSION_RESOURCE_ID, std::nullopt};
    qint64 directory = 0;
    quint32 dataEntry = 0;
    for (int level = 0; level < 3; ++level) {
        const auto entry = FindDirectoryEntry(resources, directory, path[level]);
        if (!entry)
            return std::nullopt;
        const bool isDirectory = *entry & SUBDIRECTORY_FLAG;
        // Levels 0 and 1 must lead to a directory and level 2 to a data entry; otherwise the next
        // read would take one structure for the other.
        if (isDirectory != (level < 2))
            return std::nullopt;
        // The flag is not part of the offset: 0x80000018 leads to the directory at 0x18.
        directory = *entry & ~SUBDIRECTORY_FLAG;
        dataEntry = *entry;
    }

    const auto dataRva = resources.U32(dataEntry);
    const auto dataSize = resources.U32(qint64(dataEntry) + 4);
    if (!dataRva || !dataSize)
        return std::nullopt;
    // The data entry holds an RVA, unlike the tree links, so it goes through the sections again,
    // this time with the full data size.
    const auto dataOffset = RvaToOffset(reader, sections, *dataRva, *dataSize);
    if (!dataOffset)
        return std::nullopt;
    // Copies the bytes, so the result does not depend on the lifetime of image.
    return reader.Slice(*dataOffset, *dataSize).toByteArray();
}
