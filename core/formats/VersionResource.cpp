#include "core/formats/VersionResource.h"

#include <algorithm>

#include "base/Codec.h"
#include "core/util/ByteReader.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Root, StringFileInfo / VarFileInfo, table, entry: nothing deeper is ever needed.
constexpr int MAX_DEPTH = 4;
constexpr qint64 FIXED_INFO_SIZE = 52;

qint64 Align4(qint64 offset)
{
    return (offset + 3) & ~qint64(3);
}

struct CBlock
{
    QString key;
    QByteArrayView value;
    bool wide = true; // 16-bit key and text; 8-bit in the old layout
    bool text = false; // the value is text, not binary
    QList<CBlock> children;
};

// Reads text up to a terminator or end.
QString ReadText(QByteArrayView bytes, bool wide)
{
    QString text;
    if (!wide) {
        const qsizetype end = bytes.indexOf('\0');
        return DecodeAnsi(bytes.first(end < 0 ? bytes.size() : end).toByteArray());
    }
    const CByteReader reader(bytes);
    for (qint64 at = 0; reader.Contains(at, 2); at += 2) {
        const char16_t c = *reader.U16(at);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

// Parses the block at offset, which must end by end. Each block is: total length, value length,
// (type, in the 16-bit layout), key with terminator, padding to 4, value, padding, children.
std::optional<CBlock> ParseBlock(const CByteReader &reader, qint64 offset, qint64 end, int depth)
{
    const auto length = reader.U16(offset);
    const auto valueLength = reader.U16(offset + 2);
    const auto firstKeyChar = reader.U16(offset + 6);
    if (!length || !valueLength || !firstKeyChar || *length < 6 || *length > end - offset)
        return std::nullopt;
    const qint64 blockEnd = offset + *length;

    CBlock block;
    // Blocks written by 16-bit tools carry 8-bit keys and no type word.
    block.wide = (*firstKeyChar >> 8) == 0;
    qint64 keyStart = offset + 4;
    if (block.wide) {
        block.text = *reader.U16(offset + 4) == 1;
        keyStart = offset + 6;
    }

    const int charSize = block.wide ? 2 : 1;
    qint64 keyEnd = keyStart;
    for (;; keyEnd += charSize) {
        if (keyEnd + charSize > blockEnd)
            return std::nullopt;
        const auto c = block.wide ? reader.U16(keyEnd) : std::optional<quint16>(*reader.U8(keyEnd));
        if (*c == 0)
            break;
    }
    block.key = ReadText(reader.Slice(keyStart, keyEnd - keyStart), block.wide);

    const qint64 valueStart = Align4(keyEnd + charSize);
    // Tools disagree on whether a text value length counts characters or bytes: the value is cut
    // at the block's end rather than taken as a reason to reject the record.
    const qint64 valueBytes = block.text ? qint64(*valueLength) * 2 : *valueLength;
    const qint64 valueEnd = std::min(valueStart + valueBytes, blockEnd);
    if (valueStart < valueEnd)
        block.value = reader.Slice(valueStart, valueEnd - valueStart);

    if (depth + 1 < MAX_DEPTH) {
        for (qint64 child = Align4(valueEnd); child + 6 <= blockEnd;) {
            auto parsed = ParseBlock(reader, child, blockEnd, depth + 1);
            if (!parsed)
                break;
            const qint64 childLength = *reader.U16(child);
            block.children.append(std::move(*parsed));
            child = Align4(child + childLength);
        }
    }
    return block;
}

std::optional<CFixedFileInfo> ReadFixedInfo(QByteArrayView value)
{
    const CByteReader reader(value);
    if (!reader.Contains(0, FIXED_INFO_SIZE) || *reader.U32(0) != CFixedFileInfo::SIGNATURE)
        return std::nullopt;
    quint32 fields[FIXED_INFO_SIZE / 4];
    for (int i = 0; i < FIXED_INFO_SIZE / 4; ++i)
        fields[i] = *reader.U32(i * 4);
    return CFixedFileInfo{fields[0],
        fields[1],
        fields[2],
        fields[3],
        fields[4],
        fields[5],
        fields[6],
        fields[7],
        fields[8],
        fields[9],
        fields[10],
        fields[11],
        fields[12]};
}

QList<CVersionTranslation> ReadTranslations(QByteArrayView value)
{
    const CByteReader reader(value);
    QList<CVersionTranslation> pairs;
    for (qint64 at = 0; reader.Contains(at, 4); at += 4)
        pairs.append({*reader.U16(at), *reader.U16(at + 2)});
    return pairs;
}

QString ReadValueText(const CBlock &block)
{
    return ReadText(block.value, block.wide);
}

} // namespace

std::optional<CVersionRecord> ParseVersionResource(QByteArrayView resource)
{
    const CByteReader reader(resource);
    const auto root = ParseBlock(reader, 0, reader.Size(), 0);
    if (!root || !root->wide || root->key != u"VS_VERSION_INFO"_s)
        return std::nullopt;
    const auto length = reader.U16(0);
    const auto valueLength = reader.U16(2);
    if (*length < *valueLength)
        return std::nullopt;
    const auto fixed = ReadFixedInfo(root->value);
    if (!fixed)
        return std::nullopt;

    CVersionRecord record;
    record.fixed = *fixed;
    for (const CBlock &child : root->children) {
        if (child.key.compare(u"StringFileInfo"_s, Qt::CaseInsensitive) == 0) {
            for (const CBlock &table : child.children) {
                CVersionStringTable parsed{table.key.toUpper(), {}};
                for (const CBlock &entry : table.children)
                    parsed.entries.append({entry.key.toUpper(), ReadValueText(entry)});
                record.tables.append(std::move(parsed));
            }
        } else if (child.key.compare(u"VarFileInfo"_s, Qt::CaseInsensitive) == 0 && !record.translations) {
            for (const CBlock &var : child.children) {
                if (var.key.compare(u"Translation"_s, Qt::CaseInsensitive) == 0) {
                    record.translations = ReadTranslations(var.value);
                    break;
                }
            }
        }
    }
    return record;
}
