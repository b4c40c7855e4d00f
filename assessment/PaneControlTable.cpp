/*
 * Finds a control's entry in a pane's table and answers from it which Edit commands and keys the
 * control gets. The null result of a failed lookup can go straight into the other functions, which
 * answer false for it.
 */
#include "assessment/PaneControlTable.h"

const PaneControlEntry *FindPaneControl(const CPaneControlTable &table, int controlId)
{
    // 0 is the id of a default-constructed entry, so a lookup of 0 could otherwise match one.
    if (controlId == 0)
        return nullptr;
    for (const PaneControlEntry &entry : table) {
        if (entry.controlId == controlId)
            return &entry;
    }
    return nullptr;
}

bool IsPaneCommandAllowed(const PaneControlEntry *entry, PaneEditCommand command)
{
    if (!entry)
        return false;
    switch (command) {
    case PaneEditCommand::Cut:
        return entry->cutAllowed;
    case PaneEditCommand::Copy:
        return entry->copyAllowed;
    case PaneEditCommand::Paste:
        return entry->pasteAllowed;
    }
    return false;
}

bool DoesPaneCommandReachControl(const PaneControlEntry *entry)
{
    return entry && (entry->editKind == PaneEditKind::EDIT || entry->editKind == PaneEditKind::OWN_KEYS);
}

bool PassesEnterKey(const PaneControlEntry *entry)
{
    return entry && entry->editKind == PaneEditKind::OWN_KEYS;
}
