#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class CQVInfo;

// The clipboard block of one analysis item: the item written as an archive writes an object (class
// record, then its data with everything below it, exactly as an analysis document stores it),
// followed by 1024 zero bytes. Another running program reads it back the same way, so the layout is
// fixed.

// The private clipboard format's name.
QString ItemClipboardFormat();

// Bytes of zeros after the item.
constexpr qsizetype CLIPBOARD_PADDING = 1024;
// The largest block a paste reads: the clipboard is outside input, and an analysis item far beyond
// the largest analyses is refused before anything is read from it.
constexpr qsizetype MAX_CLIPBOARD_BLOCK = qsizetype(512) * 1024 * 1024;

// The block of item; empty when writing it failed.
std::optional<QByteArray> WriteItemBlock(const CQVInfo &item);

// What a paste read from a block.
struct SPastedBlock
{
    // The item with its subtree; null when every read attempt failed or the content was newer.
    std::unique_ptr<CQVInfo> item;
    // The content was written by a newer program (the load context has told the user).
    bool newer = false;
    // Classes stored with an older schema than this program writes.
    int olderClasses = 0;
};

// Reads the item of a block, trying the load settings of this program, of the sibling product, and
// the legacy layout of each, in the order older clipboards need them. Anything that is not exactly one
// analysis item of the six kinds (truncated, unknown class, bad counts, oversized) gives no item.
SPastedBlock ReadItemBlock(const QByteArray &block);

// The item kind (GetItemTypeFromClassName) of the class record that starts the block, -1 when the block
// does not start with the record of an analysis item.
int PeekItemBlockKind(const QByteArray &block);

// The outline of item and everything below it, for programs that take only text.
QString ItemPlainText(const CQVInfo &item);
