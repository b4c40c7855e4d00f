/*
 * Moves analysis items between the tree and a clipboard store. Cut is a copy followed by a
 * removal, while paste reads the block, fits its content to the open analysis and hands it to
 * InsertPastedItem. Until that last call the pasted subtree belongs to a local variable, so an
 * early return frees it without touching the tree.
 */
#include "workspace/clipboard/ItemClipboard.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/QVInfo.h"
#include "core/services/Prompt.h"
#include "workspace/clipboard/ItemClipboardBlock.h"
#include "workspace/clipboard/PasteChecks.h"

namespace {

constexpr unsigned IDS_OLDER_CONTENT = 753;
constexpr unsigned IDS_INVALID_RISK_FACTORS = 755;
constexpr unsigned IDS_INCOMPATIBLE_CONTROL_SYSTEMS = 1009;

bool Proceed(unsigned stringId)
{
    return PromptMessage(stringId, PromptButtons::MB_OKCANCEL | PromptButtons::MB_ICONWARNING) == PromptButtons::IDOK;
}

} // namespace

bool CopyAnalysisItem(const CQVInfo &item, IItemClipboardStore &store)
{
    const std::optional<QByteArray> block = WriteItemBlock(item);
    return block && store.SetItemBlock(*block, ItemPlainText(item));
}

bool CutAnalysisItem(CQVInfo &item, IItemClipboardStore &store)
{
    if (!CopyAnalysisItem(item, store))
        return false;
    // After this branch the caller's reference to item must not be used again.
    if (CQVInfo *parent = item.GetParent())
        parent->DeleteChild(&item);
    else
        item.DeleteChildren();
    return true;
}

int ClipboardItemKind(const IItemClipboardStore &store)
{
    const std::optional<QByteArray> block = store.GetItemBlock();
    return block ? PeekItemBlockKind(*block) : -1;
}

SPasteMerge PasteAnalysisItem(const SPasteTarget &where, const IItemClipboardStore &store, IPasteAsker &asker)
{
    const std::optional<QByteArray> block = store.GetItemBlock();
    if (!block)
        return {};
    SPastedBlock pasted = ReadItemBlock(*block);
    if (!pasted.item)
        return {};
    if (pasted.olderClasses > 0 && !Proceed(IDS_OLDER_CONTENT))
        return {};
    if (where.system && CheckPastedRiskFactors(*pasted.item, *where.system) != 0 && !Proceed(IDS_INVALID_RISK_FACTORS))
        return {};
    // Both checks have already cleared the unsuitable levels in the pasted item when the prompt
    // appears; OK goes on with the cleared levels.
    if (CheckPastedControlSystemMethods(*pasted.item, where.analysis) && !Proceed(IDS_INCOMPATIBLE_CONTROL_SYSTEMS))
        return {};
    // From here the analysis itself may gain control systems and groups, so this waits until the
    // prompts above are answered.
    RemapPastedControlSystems(*pasted.item, where.analysis);
    ValidatePastedPhotoSets(*pasted.item, where.analysis);
    return InsertPastedItem(where.target, std::move(pasted.item), asker);
}
