/*
 * Merges a pasted subtree into the analysis tree, asking the user where names collide. InsertInto
 * loops until the item is placed, refused or cancelled, and between rounds it may move up to the
 * parent or give the item a new name. Whole items and merged children both enter the tree through
 * Insert, which keeps one shared list of what the paste added. Whatever is not placed is freed
 * with its unique_ptr.
 */
#include "workspace/clipboard/PasteMerge.h"

#include <vector>

#include "base/LanguageText.h"
#include "core/document/ChecksumFile.h"
#include "core/records/QVInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "workspace/clipboard/PasteChecks.h"

namespace {

constexpr unsigned IDS_REPLACE_ITEM = 221;
constexpr int RELATION_CHILD = 2;

int KindOf(const CQVInfo &item)
{
    return GetItemTypeFromClassName(item.GetRuntimeClass());
}

bool SameName(const QString &a, const QString &b)
{
    return SameText(a, b, Qt::CaseInsensitive);
}

// Puts pasted into target in place of existing (when given) and records it as inserted. What an earlier
// step of the same paste inserted and now goes with the replaced child leaves the record.
CQVInfo *Insert(CQVInfo &target, CQVInfo *existing, std::unique_ptr<CQVInfo> pasted, std::vector<CQVInfo *> &inserted)
{
    if (existing) {
        // Walks up from each recorded item, starting with the item itself, to see whether it lies
        // in the subtree being replaced. This must happen before DeleteChild, because the walk
        // reads objects that the deletion destroys.
        std::erase_if(inserted, [existing](const CQVInfo *item) {
            for (const CQVInfo *at = item; at; at = at->GetParent()) {
                if (at == existing)
                    return true;
            }
            return false;
        });
        target.DeleteChild(existing);
    }
    CQVInfo *added = target.AddChild(std::move(pasted), true);
    inserted.push_back(added);
    return added;
}

// Moves pasted's children into target one by one until the user cancels; true when one was moved.
bool MergeChildren(CQVInfo &target, CQVInfo &pasted, IPasteAsker &asker, std::vector<CQVInfo *> &inserted)
{
    bool moved = false;
    bool yesToAll = false;
    while (!pasted.HasNoChildren()) {
        // The child leaves pasted before any question, so the loop always advances, and a child
        // answered with No is freed at the end of its round.
        std::unique_ptr<CQVInfo> child = pasted.GetChildren().RemoveAt(0);
        if (!child)
            continue;
        // Looked up anew for each child, so two pasted children of the same name meet here: the
        // second finds the first as existing.
        CQVInfo *existing = target.FindChildByName(child->GetName());
        if (existing && !yesToAll) {
            const int answer = asker.ConfirmReplace(ReplaceQuestion(target, *child));
            // Cancel keeps what was already merged. With children A, B and C and Cancel at B, A
            // stays in the target while B and C are dropped.
            if (answer == PromptButtons::IDCANCEL)
                return moved;
            if (answer == PromptButtons::IDNO)
                continue;
            yesToAll = answer == IPasteAsker::YES_TO_ALL;
        }
        Insert(target, existing, std::move(child), inserted);
        moved = true;
    }
    return moved;
}

} // namespace

QString ReplaceQuestion(const CQVInfo &parent, const CQVInfo &child)
{
    return FillPrintfFields(LoadResString(IDS_REPLACE_ITEM),
        {GetItemTypeNameOf(parent, false), parent.GetName(), GetItemTypeNameOf(child, false), child.GetName()});
}

namespace {

SPasteMerge InsertInto(
    CQVInfo &targetItem, std::unique_ptr<CQVInfo> pasted, IPasteAsker &asker, std::vector<CQVInfo *> &inserted)
{
    SPasteMerge result;
    CQVInfo *target = &targetItem;
    while (pasted && target) {
        if (target->GetRuntimeClass() == pasted->GetRuntimeClass() && SameName(target->GetName(), pasted->GetName())) {
            if (!target->GetParent()) {
                // The root itself was copied: each of its children goes in as if pasted on its own.
                while (!pasted->HasNoChildren()) {
                    // The added item of each child is not passed on, so the result selects none,
                    // but all of them reach the shared inserted list. Declining one child does not
                    // stop the next.
                    const SPasteMerge child = InsertInto(*target, pasted->GetChildren().RemoveAt(0), asker, inserted);
                    result.changed = result.changed || child.changed;
                }
                return result;
            }
            // The pasted item becomes a sibling of the selected one.
            target = target->GetParent();
        }
        // Worked out after the possible step up. A user pasted on a user of the same name now has
        // that user's parent as target, which makes it a child and leads to the name check below.
        const int relation = GetPasteRelation(KindOf(*target), KindOf(*pasted));
        if (relation == 0)
            return result;
        if (relation != RELATION_CHILD) {
            result.changed = MergeChildren(*target, *pasted, asker, inserted);
            return result;
        }
        CQVInfo *existing = target->FindChildByName(pasted->GetName());
        if (!existing) {
            result.added = Insert(*target, nullptr, std::move(pasted), inserted);
            result.changed = true;
            return result;
        }
        // Different content is a replacement to confirm; for equal content a replacement would
        // change nothing, so a second copy under a new name is offered instead.
        if (ComputeObjectChecksum(existing) != ComputeObjectChecksum(pasted.get())) {
            if (!asker.ConfirmReplaceChild(ReplaceQuestion(*target, *pasted)))
                return result;
            result.added = Insert(*target, existing, std::move(pasted), inserted);
            result.changed = true;
            return result;
        }
        const std::optional<QString> name = asker.AskNewName(KindOf(*pasted));
        // An unchanged name counts as a cancel, since it would only find the same child again.
        if (!name || SameName(*name, pasted->GetName()))
            return result;
        // The next round repeats all checks, so a new name that is also taken leads to another
        // question.
        pasted->SetName(*name);
    }
    return result;
}

} // namespace

SPasteMerge InsertPastedItem(CQVInfo &target, std::unique_ptr<CQVInfo> pasted, IPasteAsker &asker)
{
    // Kept apart from the result because nested InsertInto calls each return their own SPasteMerge
    // but have to share one list.
    std::vector<CQVInfo *> inserted;
    SPasteMerge result = InsertInto(target, std::move(pasted), asker, inserted);
    result.inserted = std::move(inserted);
    return result;
}
