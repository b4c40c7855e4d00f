/*
 * Finds the version note in an ELF image and returns its texts as pairs. ReadElfVersionNote takes
 * the layout and byte order from the first bytes, checks the section table and loads the
 * section-name table. Sections with the right name go to FindNote, which passes the description of
 * a matching note to ReadPairs. Offsets and sizes come from the file, so they are checked against
 * the image before data is taken from them.
 */
#include "core/formats/ElfVersionNote.h"

#include "core/util/ByteReader.h"

namespace {

constexpr quint8 ELF_CLASS_32 = 1;
constexpr quint8 ELF_CLASS_64 = 2;
constexpr quint8 ELF_DATA_LSB = 1;
constexpr quint8 ELF_DATA_MSB = 2;

struct CSectionHeader
{
    quint32 name = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

// Field offsets that differ between the 32- and 64-bit layouts.
struct CElfLayout
{
    qint64 sectionTableField, sectionEntrySizeField, sectionCountField, nameTableIndexField;
    qint64 sectionHeaderSize, sectionOffsetField, sectionSizeField;
    bool wideFields;
};

constexpr CElfLayout ELF32_LAYOUT{0x20, 0x2E, 0x30, 0x32, 40, 16, 20, false};
constexpr CElfLayout ELF64_LAYOUT{0x28, 0x3A, 0x3C, 0x3E, 64, 24, 32, true};

// Widens 32-bit fields to 64 bits, so the callers treat both ELF classes alike.
std::optional<quint64> ReadAddress(const CByteReader &reader, qint64 offset, bool wide)
{
    if (wide)
        return reader.U64(offset);
    const auto value = reader.U32(offset);
    return value ? std::optional<quint64>(*value) : std::nullopt;
}

std::optional<CSectionHeader> ReadSectionHeader(const CByteReader &reader, const CElfLayout &layout, qint64 at)
{
    const auto name = reader.U32(at);
    const auto offset = ReadAddress(reader, at + layout.sectionOffsetField, layout.wideFields);
    const auto size = ReadAddress(reader, at + layout.sectionSizeField, layout.wideFields);
    // The size is compared with what remains after the offset, because offset + size could wrap at
    // 64 bits and pass. After this test both values also fit in qint64.
    if (!name || !offset || !size || *offset > quint64(reader.Size()) || *size > quint64(reader.Size()) - *offset)
        return std::nullopt;
    return CSectionHeader{*name, *offset, *size};
}

// A terminated name in the section-name table, or an empty view when it runs past its end.
QByteArrayView SectionName(QByteArrayView names, quint32 at)
{
    if (at >= names.size())
        return {};
    const QByteArrayView rest = names.sliced(at);
    const qsizetype end = rest.indexOf('\0');
    return end < 0 ? QByteArrayView() : rest.first(end);
}

// The next terminated text of bytes from at (to the end when unterminated); moves at past it.
QByteArrayView NextText(QByteArrayView bytes, qsizetype &at)
{
    const qsizetype start = at;
    qsizetype end = bytes.indexOf('\0', start);
    if (end < 0)
        end = bytes.size();
    // For an unterminated text this leaves at one past the size of bytes, which is how ReadPairs
    // recognizes a name that was cut off.
    at = end + 1;
    return bytes.sliced(start, end - start);
}

// Our own format: UTF-8 texts, each name followed by its value, each terminated; an empty name ends it.
QList<std::pair<QString, QString>> ReadPairs(QByteArrayView desc)
{
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype at = 0; at < desc.size();) {
        const QByteArrayView name = NextText(desc, at);
        // A name whose terminator is the last byte leaves at equal to the size; it is kept, with
        // an empty value.
        if (name.isEmpty() || at > desc.size())
            break;
        const QByteArrayView value = NextText(desc, at);
        pairs.append({QString::fromUtf8(name), QString::fromUtf8(value)});
    }
    return pairs;
}

// Walks the notes of a note section for ours: size of owner name, size of description, type,
// owner name and description, each padded to 4 bytes.
std::optional<QList<std::pair<QString, QString>>> FindNote(const CByteReader &section)
{
    // sizeof counts the terminating NUL, which is part of the owner name in a note, so the view is
    // 11 bytes long.
    const QByteArrayView owner(ELF_VERSION_NOTE_OWNER, sizeof(ELF_VERSION_NOTE_OWNER));
    // The 12 bytes checked here are the three header words, so the reads below can be dereferenced
    // without a test.
    for (qint64 at = 0; section.Contains(at, 12);) {
        const qint64 nameSize = *section.U32(at);
        const qint64 descSize = *section.U32(at + 4);
        const quint32 type = *section.U32(at + 8);
        const qint64 nameAt = at + 12;
        // Rounds up to a multiple of 4: our 11-byte owner name takes 12 bytes, which puts the
        // description 24 bytes after the start of the note.
        const qint64 descAt = nameAt + ((nameSize + 3) & ~qint64(3));
        // With a bad size the start of the next note is unknown, so the walk of this section ends.
        if (!section.Contains(nameAt, nameSize) || !section.Contains(descAt, descSize))
            return std::nullopt;
        if (type == ELF_VERSION_NOTE_TYPE && section.Slice(nameAt, nameSize) == owner)
            return ReadPairs(section.Slice(descAt, descSize));
        // Moves at least the 12 header bytes forward even when both sizes are 0, so the loop ends.
        at = descAt + ((descSize + 3) & ~qint64(3));
    }
    return std::nullopt;
}

} // namespace

bool IsElfImage(QByteArrayView image)
{
    return image.startsWith(QByteArrayView("\x7F"
                                           "ELF"));
}

std::optional<QList<std::pair<QString, QString>>> ReadElfVersionNote(QByteArrayView image)
{
    // The signature proves only 4 bytes; the class and byte order are at indexes 4 and 5.
    if (!IsElfImage(image) || image.size() < 6)
        return std::nullopt;
    const quint8 elfClass = quint8(image[4]);
    const quint8 byteOrder = quint8(image[5]);
    if ((elfClass != ELF_CLASS_32 && elfClass != ELF_CLASS_64)
        || (byteOrder != ELF_DATA_LSB && byteOrder != ELF_DATA_MSB))
        return std::nullopt;
    const CElfLayout &layout = elfClass == ELF_CLASS_64 ? ELF64_LAYOUT : ELF32_LAYOUT;
    const CByteReader reader(image, byteOrder == ELF_DATA_MSB);

    const auto tableOffset = ReadAddress(reader, layout.sectionTableField, layout.wideFields);
    const auto entrySize = reader.U16(layout.sectionEntrySizeField);
    const auto count = reader.U16(layout.sectionCountField);
    const auto nameTableIndex = reader.U16(layout.nameTableIndexField);
    // Entries may be larger than the layout needs but not smaller. A count of 0 fails as well,
    // since no index is below it. The table offset is compared unsigned first, as a huge one would
    // turn negative in the cast to qint64.
    if (!tableOffset || !entrySize || !count || !nameTableIndex || *entrySize < layout.sectionHeaderSize
        || *nameTableIndex >= *count || *tableOffset > quint64(reader.Size())
        || !reader.Contains(qint64(*tableOffset), qint64(*count) * *entrySize))
        return std::nullopt;

    const auto nameTable = ReadSectionHeader(reader, layout, qint64(*tableOffset) + *nameTableIndex * *entrySize);
    if (!nameTable)
        return std::nullopt;
    const QByteArrayView names = reader.Slice(qint64(nameTable->offset), qint64(nameTable->size));

    for (int i = 0; i < *count; ++i) {
        const auto section = ReadSectionHeader(reader, layout, qint64(*tableOffset) + i * *entrySize);
        // An unusable header only skips its own section, so the note can still be found in a later
        // one.
        if (!section || SectionName(names, section->name) != QByteArrayView(ELF_VERSION_NOTE_SECTION))
            continue;
        // A reader of its own makes note offsets relative to the section and stops them at its
        // end.
        const CByteReader notes(
            reader.Slice(qint64(section->offset), qint64(section->size)), byteOrder == ELF_DATA_MSB);
        // A section of the right name without our note does not end the search.
        if (auto pairs = FindNote(notes))
            return pairs;
    }
    return std::nullopt;
}
