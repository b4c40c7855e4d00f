#include "workspace/clipboard/ItemClipboardBlock.h"

#include <QBuffer>

#include <algorithm>

#include "base/Codec.h"
#include "base/Exceptions.h"
#include "core/document/ChecksumFile.h"
#include "core/records/ObjectVersions.h"
#include "core/records/QVInfo.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CLIPBOARD_BUFFER_SIZE = 1024;
constexpr int CREATOR_THIS_PROGRAM = 1;
constexpr int CREATOR_SIBLING_PRODUCT = 2;
constexpr quint16 NEW_CLASS_TAG = 0xFFFF;
// Class names of analysis items are short; a longer name field is not an item's.
constexpr quint16 MAX_CLASS_NAME = 64;

struct SReadAttempt
{
    int creator;
    bool legacy;
};
// Older clipboards need the later attempts: content of the sibling product, and the layout without
// class records of base parts.
constexpr SReadAttempt kReadAttempts[] = {
    {CREATOR_THIS_PROGRAM, false},
    {CREATOR_SIBLING_PRODUCT, false},
    {CREATOR_SIBLING_PRODUCT, true},
    {CREATOR_THIS_PROGRAM, true},
};

} // namespace

QString ItemClipboardFormat()
{
    return u"Quillestra Tree Object"_s;
}

std::optional<QByteArray> WriteItemBlock(const CQVInfo &item)
{
    // The item is written twice: once only to learn its length, then into a block of exactly that
    // length plus the zeros, which a second program reads without knowing the length.
    int length = -1;
    ComputeObjectChecksum(&item, &length);
    if (length < 0 || length > MAX_CLIPBOARD_BLOCK - CLIPBOARD_PADDING)
        return std::nullopt;
    try {
        QByteArray block;
        QBuffer buffer(&block);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store, CLIPBOARD_BUFFER_SIZE);
        ar.WriteObject(&item);
        ar.Close();
        if (block.size() != length)
            return std::nullopt;
        block.append(CLIPBOARD_PADDING, '\0');
        return block;
    } catch (const CException &) {
        return std::nullopt;
    }
}

SPastedBlock ReadItemBlock(const QByteArray &block)
{
    SPastedBlock result;
    if (block.isEmpty() || block.size() > MAX_CLIPBOARD_BLOCK || PeekItemBlockKind(block) < 0)
        return result;
    CObjectVersions &versions = GetObjectVersions();
    const bool legacyBefore = versions.IsLegacyMode();
    for (const SReadAttempt &attempt : kReadAttempts) {
        QBuffer buffer;
        buffer.setData(block);
        buffer.open(QIODevice::ReadOnly);
        versions.Reset(false);
        versions.SetInt(u"DocumentCreator"_s, attempt.creator);
        versions.SetLegacyMode(attempt.legacy);
        try {
            CArchive ar(&buffer, CArchive::load, CLIPBOARD_BUFFER_SIZE);
            std::unique_ptr<CQVInfo> item = ReadQVInfoPointer(ar);
            // The item is followed by zeros only: a layout that stops elsewhere misread the content.
            const qint64 rest = ar.BytesRemaining();
            const bool onlyZeros = rest >= 0 && rest <= block.size()
                && std::all_of(block.cend() - rest, block.cend(), [](char c) { return c == '\0'; });
            if (item && onlyZeros && GetItemTypeFromClassName(item->GetRuntimeClass()) >= 0) {
                result.item = std::move(item);
                result.olderClasses = versions.GetOlderCount();
                break;
            }
        } catch (const CObjectVersionException &) {
            // The load context has told the user that the content is newer; no other layout reads it.
            result.newer = true;
            break;
        } catch (const CException &) {
            // This layout does not read the content: the next one may.
        }
    }
    versions.SetLegacyMode(legacyBefore);
    versions.Reset(false);
    return result;
}

int PeekItemBlockKind(const QByteArray &block)
{
    // The class record: the new-class tag, the schema, the name's length and the name.
    constexpr qsizetype header = 6;
    if (block.size() < header)
        return -1;
    const auto *bytes = reinterpret_cast<const uchar *>(block.constData());
    if (qFromLittleEndian<quint16>(bytes) != NEW_CLASS_TAG)
        return -1;
    const quint16 nameLength = qFromLittleEndian<quint16>(bytes + 4);
    if (nameLength == 0 || nameLength > MAX_CLASS_NAME || block.size() - header < nameLength)
        return -1;
    return GetItemTypeFromClassName(DecodeAnsi(block.constData() + header, nameLength));
}

QString ItemPlainText(const CQVInfo &item)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    item.WriteOutline(buffer, false);
    buffer.close();
    return DecodeAnsi(bytes);
}
