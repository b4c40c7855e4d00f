#pragma once

class CQVInfo;
class IDynamicChecklist;

// One displayed order for the analysis items, shared by the Identify Hazards tree and the text
// rendering: sub-processes, users and tasks follow their checklist entries (equal keys keep their
// stored order), hazards keep their stored order. The order is recorded in each children array's
// index map, so numbers and outlines follow it while the file keeps the stored order.

// Adds every item below item that the checklist lacks as a temporary entry (a sub-process with its
// "Details" and "Type"), gives each user its own task list, and copies each entry's temporary flag into
// the item's state.
void AddAnalysisItemsToChecklist(CQVInfo &item, IDynamicChecklist &checklist);

// Records the displayed order of item's children and of every level below; a tree that shows a
// reordered item hears of it.
void SyncItemOrder(CQVInfo &item);

// Clears the deletion marks of the entries of item and everything below it, and of a hazard's category:
// an item put back into the analysis is no longer deleted from it, and the panes list it again.
void UnmarkEntriesOf(CQVInfo &item, IDynamicChecklist &checklist);

// What a newly loaded analysis needs before it is shown or written as text: both steps above.
void ArrangeAnalysisItems(CQVInfo &root, IDynamicChecklist &checklist);

// After the checklist reported a change of kind on list: moved and deleted entries of the item lists
// make the items of that level re-read their checklist positions; then the order is recorded again.
void ResortAfterChecklistChange(CQVInfo &root, int kind, int list);
