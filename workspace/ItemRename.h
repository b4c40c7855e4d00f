#pragma once

#include <QString>

#include "library/ItemNames.h"

class CDynamicChecklist;
class CQVInfo;

// Renames of analysis items as the Identify Hazards page makes them: the item, every item of the same
// kind and name in the analysis, and the matching checklist entry stay in step. Refusals are told to
// the user through the prompt service.

// False (after the message naming the reason) for an empty name or one longer than MAX_ITEM_NAME_LENGTH.
bool CheckItemName(const QString &name);

// Renames item (not the root) from oldName to newName below root, with the given temporary state.
// False (after the level's "already exists" message) when another entry of that kind has the name;
// a change of case alone is never such a conflict.
bool RenameItem(CQVInfo &root,
    CDynamicChecklist &checklist,
    CQVInfo &item,
    const QString &oldName,
    const QString &newName,
    bool temporary);

// Gives every hazard of category oldName the category newName; false (after the message) when the
// checklist has that category already.
bool RenameCategory(
    CQVInfo &root, CDynamicChecklist &checklist, const QString &oldName, const QString &newName, bool temporary);

// The end of an in-place label edit of item: a refused name keeps the old one; the root takes the text
// as it is; another item is renamed when the text differs (case counts), provided it is temporary or
// the checklist may be edited. True when the item's name changed.
bool ApplyLabelEdit(CQVInfo &root, CDynamicChecklist &checklist, CQVInfo &item, const QString &text);

// Whether renaming the checklist entry oldName of group in list to newName, with the given temporary
// state, would leave it as it is: the same name exactly and the same state. Such a rename must not
// touch the checklist, which would count it as a change and write its file again.
bool IsEntryRenameNoChange(const CDynamicChecklist &checklist,
    int list,
    const QString &group,
    const QString &oldName,
    const QString &newName,
    bool temporary);

// Whether the item's checklist entry is temporary (kept for this analysis only).
bool IsTemporaryItem(const CQVInfo &item);
