/*
 * Runs a spelling check over the analysis texts and writes accepted corrections back. Run takes
 * the order once, CheckText loops on one text until it is settled, and Apply chooses the rename or
 * record change for the text's field. The check itself is a callback, and Apply's result decides
 * whether the walk moves on or asks again.
 */
#include "workspace/ItemSpellWalker.h"

#include <utility>

#include "core/records/QVInfo.h"
#include "core/records/SubProcessInfo.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "workspace/ItemRename.h"

using namespace Qt::Literals::StringLiterals;

CItemSpellWalker::CItemSpellWalker(CQVInfo &root, CDynamicChecklist &checklist, ItemSpellCheck check)
    : m_root(root)
    , m_checklist(checklist)
    , m_check(std::move(check))
{
}

bool CItemSpellWalker::Run(const CQVInfo *start)
{
    // The order is fixed before the first check, so corrections do not disturb the walk; the items
    // in it must stay alive until the walk ends.
    for (const SItemSpellText &text : ItemSpellOrder(m_root, start)) {
        if (!CheckText(text))
            return false;
    }
    return true;
}

bool CItemSpellWalker::CheckText(const SItemSpellText &text)
{
    for (;;) {
        // Read afresh on each round, since an earlier correction may have renamed this item as a
        // namesake of another.
        const QString original = GetItemSpellText(text);
        if (original.isEmpty())
            return true;
        QString corrected = original;
        // The counter rises with each call of the callback, so a text asked about again after a
        // refusal can be counted again.
        const bool done = m_check(corrected, [this, &text] {
            ++m_problems;
            if (m_show)
                m_show(text);
        });
        if (!done)
            return false;
        if (corrected == original)
            return true;
        switch (Apply(text, corrected)) {
        case ItemSpellApply::Applied:
            ++m_changed;
            if (m_applied)
                m_applied(text);
            return true;
        case ItemSpellApply::Dropped:
            return true;
        case ItemSpellApply::Refused:
            // The user heard why; the same text is asked about again, so that another spelling can be
            // chosen.
            break;
        }
    }
}

ItemSpellApply CItemSpellWalker::Apply(const SItemSpellText &text, const QString &newText)
{
    CQVInfo &item = *text.item;
    // Decides whether the edit guard is needed: temporary entries are changed without asking it.
    const bool temporary = IsTemporaryItem(item);
    switch (text.field) {
    case ItemSpellField::Name: {
        if (!CheckItemName(newText))
            return ItemSpellApply::Refused;
        // The root has no checklist entry to keep in step, so the guard is passed over.
        if (&item == &m_root) {
            item.SetName(newText);
            return ItemSpellApply::Applied;
        }
        // Dropped rather than Refused, because Refused would make CheckText ask about the same
        // text again although the checklist still may not change.
        if (!temporary && !EnsureChecklistEditable())
            return ItemSpellApply::Dropped;
        // A copy: the rename changes the item's name before it renames the checklist's entry.
        const QString oldName = item.GetName();
        return RenameItem(m_root, m_checklist, item, oldName, newText, temporary) ? ItemSpellApply::Applied
                                                                                  : ItemSpellApply::Refused;
    }
    case ItemSpellField::Category:
        if (!CheckItemName(newText))
            return ItemSpellApply::Refused;
        if (!temporary && !EnsureChecklistEditable())
            return ItemSpellApply::Dropped;
        return RenameCategory(m_root, m_checklist, item.GetTypeLabel(), newText, temporary) ? ItemSpellApply::Applied
                                                                                            : ItemSpellApply::Refused;
    case ItemSpellField::Details: {
        if (!temporary && !EnsureChecklistEditable())
            return ItemSpellApply::Dropped;
        // The record is changed first, then the checklist entry of the same name. An emptied text
        // removes the attribute instead of storing an empty value.
        static_cast<CSubProcessInfo &>(item).GetData().SetValue(u"Details"_s, newText);
        const QString details = u"Details"_s;
        if (newText.isEmpty())
            m_checklist.RemoveSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), item.GetName(), details, true);
        else
            m_checklist.SetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), item.GetName(), details, newText);
        return ItemSpellApply::Applied;
    }
    }
    // Reached only by a field value outside the enumeration.
    return ItemSpellApply::Dropped;
}
