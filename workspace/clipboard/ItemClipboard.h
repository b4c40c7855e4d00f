#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "workspace/clipboard/PasteMerge.h"

class CAnalysisInfo;
class CQVInfo;
class CRiskModelBase;

// The system clipboard as Copy, Cut and Paste of analysis items use it.
class IItemClipboardStore
{
public:
    virtual ~IItemClipboardStore() = default;
    // Places the item block in the private format and its outline as plain text; other formats
    // already there stay. False (and the clipboard as it was) when the clipboard refused.
    virtual bool SetItemBlock(const QByteArray &block, const QString &text) = 0;
    // The block of the private format, or nothing when the clipboard holds none.
    virtual std::optional<QByteArray> GetItemBlock() const = 0;
};

// Copies item with everything below it; false when nothing was placed.
bool CopyAnalysisItem(const CQVInfo &item, IItemClipboardStore &store);

// Copies item and then removes it: from its parent, or, for the root, all its children (the root
// stays). Nothing is removed unless the copy is on the clipboard, so a failed copy loses nothing.
bool CutAnalysisItem(CQVInfo &item, IItemClipboardStore &store);

// The kind of item on the clipboard (GetItemTypeFromClassName), -1 for none.
int ClipboardItemKind(const IItemClipboardStore &store);

struct SPasteTarget
{
    CQVInfo &target;
    // The open analysis, whose control systems and photo sets the pasted content is matched with.
    CAnalysisInfo &analysis;
    // Its risk scoring system; null leaves the factor levels unchecked.
    const CRiskModelBase *system;
};

// Reads the clipboard's item and merges it into the tree at the target after the confirmations the
// content needs (older content, factor levels the system lacks, control systems of another
// assessment method), each of which the user may cancel. Unreadable content changes nothing.
SPasteMerge PasteAnalysisItem(const SPasteTarget &where, const IItemClipboardStore &store, IPasteAsker &asker);
