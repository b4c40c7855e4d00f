/*
 * Renames items and hazard categories in the analysis tree and the checklist together. The
 * checklist is asked about a clash first, then the matching items in the tree change, and the
 * checklist entry follows, so a refusal leaves both sides untouched. ApplyLabelEdit puts the name
 * check and the edit guard in front of RenameItem; code that calls RenameItem directly has to do
 * both itself.
 */
#include "workspace/ItemRename.h"

#include "core/records/QVInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"

namespace {

constexpr int LEVEL_USER = 0;
constexpr int LEVEL_SUB_PROCESS = 3;
constexpr unsigned IDS_CATEGORY_EXISTS = 157;

unsigned ExistsMessageOf(int level)
{
    // Indexed by level 0 to 3, so level 2 gives 158; a level outside that range gives 0.
    static constexpr unsigned messages[] = {229, 230, 158, 231};
    return level >= 0 && level <= LEVEL_SUB_PROCESS ? messages[level] : 0;
}

void ShowExists(unsigned stringId, const QString &name)
{
    GetPromptService().MessageBox(FillPrintfFields(LoadResString(stringId), {name}), PromptButtons::MB_OK);
}

} // namespace

bool CheckItemName(const QString &name)
{
    return CheckItemNameText(name);
}

bool IsTemporaryItem(const CQVInfo &item)
{
    return (item.GetState() & 0xFF) != 0;
}

bool IsEntryRenameNoChange(const CDynamicChecklist &checklist,
    int list,
    const QString &group,
    const QString &oldName,
    const QString &newName,
    bool temporary)
{
    // A negative result means there is no such entry, which does not count as "no change".
    quint8 wasTemporary = 0;
    return newName == oldName && checklist.GetSubItemFlags(list, group, oldName, &wasTemporary, nullptr) >= 0
        && (wasTemporary != 0) == temporary;
}

bool RenameItem(CQVInfo &root,
    CDynamicChecklist &checklist,
    CQVInfo &item,
    const QString &oldName,
    const QString &newName,
    bool temporary)
{
    const int level = item.GetLevel();
    const QString label = item.GetTypeLabel();
    // The checklist's own rule, asked before anything changes: a rename it would refuse changes nothing.
    if (checklist.IsSubItemRenameClash(level, label, oldName, newName)) {
        ShowExists(ExistsMessageOf(level), newName);
        return false;
    }
    // Passing the old name limits the change to items that carry it. This runs before the
    // no-change test, so the items get the temporary state even when the checklist needs no write.
    root.SetStateOfMatchingItems(level, label, &oldName, newName, temporary ? 1 : 0, true);
    if (IsEntryRenameNoChange(checklist, level, label, oldName, newName, temporary))
        return true;
    // The users' list tells nobody: its order does not change with a name.
    checklist.RenameSubItem(level, label, oldName, newName, temporary, level != LEVEL_USER);
    // A user's task list carries the user's name, so it must move along: with section "Main",
    // "Ann\Main" becomes "Bob\Main".
    if (level == LEVEL_USER) {
        const QString suffix = u'\\' + checklist.GetTaskSectionName();
        checklist.RenameItem(ChecklistLists::TASKS, oldName + suffix, newName + suffix, temporary);
    }
    return true;
}

bool RenameCategory(
    CQVInfo &root, CDynamicChecklist &checklist, const QString &oldName, const QString &newName, bool temporary)
{
    if (checklist.IsItemRenameClash(ChecklistLists::HAZARDS, oldName, newName)) {
        ShowExists(IDS_CATEGORY_EXISTS, newName);
        return false;
    }
    // The null name matches on the category alone, so hazards of different names are all moved to
    // the new one.
    root.SetStateOfMatchingItems(ChecklistLists::HAZARDS, oldName, nullptr, newName, temporary ? 1 : 0, true);
    checklist.RenameItem(ChecklistLists::HAZARDS, oldName, newName, temporary);
    return true;
}

bool ApplyLabelEdit(CQVInfo &root, CDynamicChecklist &checklist, CQVInfo &item, const QString &text)
{
    if (!CheckItemName(text))
        return false;
    // The root is renamed without touching the checklist, so neither the clash test nor the edit
    // guard applies.
    if (&item == &root) {
        if (text == item.GetName())
            return false;
        item.SetName(text);
        return true;
    }
    // Copied because the rename overwrites the item's name while the old one is still needed to
    // find the checklist entry.
    const QString oldName = item.GetName();
    if (text == oldName)
        return false;
    // A temporary entry may be renamed without the guard; the guard is asked only after the text
    // is known to differ.
    const bool temporary = IsTemporaryItem(item);
    if (!temporary && !EnsureChecklistEditable())
        return false;
    return RenameItem(root, checklist, item, oldName, text, temporary);
}
