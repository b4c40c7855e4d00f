#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "workspace/ChecklistPane.h"
#include "workspace/PaneMenu.h"

class CCheckListCtrl;

// A step pane of one check list whose rows are the entries of one checklist item (the sub-processes,
// the users or a user's tasks) and whose ticked rows are the records of the pane's item. What such
// panes do alike: finding, selecting and moving entries, the buttons' states, ticking and unticking,
// deleting and moving entries and the context menu.
class CEntryListPane : public CChecklistPane
{
    Q_OBJECT

public:
    // The ids of the pane's list and of its Add, Edit, Delete, Move up and Move down buttons.
    struct SControls
    {
        int list;
        int add;
        int edit;
        int remove;
        int moveUp;
        int moveDown;
    };

    // kindStringId names an entry in the delete question ("User", "Task"...).
    CEntryListPane(unsigned templateId,
        CAnalysisPropertyPage &page,
        const QModelIndex &node,
        CQVInfo &item,
        CDynamicChecklist &checklist,
        int list,
        unsigned kindStringId,
        const SControls &controls);

    CQVInfo *GetCopyItem() override { return nullptr; }
    void MoveEntry(const QString &group, const QString &name, bool up) override;
    CQVInfo *GetLocateItem() override;
    void SelectEntry(const QString &name, const QString &group) override;

protected:
    // Lists the entries (Refresh (0)).
    void OnInitDialog() override;
    int SelectedRow() const;
    QString RowName(int row) const;
    // Looked up each time rather than kept in the row: records may go while the pane is open.
    CQVInfo *RowRecord(int row) const;
    void UpdateButtons();
    // The Add, Edit..., Delete, Move up and Move down buttons, in that order.
    void AddEntryButtons(QBoxLayout *layout);
    // The list's context menu: Add, Edit, Delete, the moves, then extra's commands for the selected
    // row and its record, then Locate In Assessment.
    void AttachEntryMenu(const std::function<std::vector<SPaneMenuCommand>(int, CQVInfo *)> &extra = {});

    // Empties the list and appends a row for every entry of the checklist item that is listed (hidden
    // ones only while hidden items are shown), unticked; addRow appends one and returns its row.
    // Returns the row to select: select itself, or for a negative select the row of the entry
    // selected before.
    int FillRows(int select, const std::function<int(const QString &, bool, bool)> &addRow);
    // Selects row, or the first row when there is no such row.
    void SelectFilledRow(int row);

    // Whether text typed over row's name renames its entry: the text changed (case counts), makes a
    // valid name, and the entry is temporary or the checklist may be edited.
    bool MayRenameInPlace(int row, const QString &text) const;
    // Adds a new entry to the checklist item; true when it was added. An entry of that name that
    // exists is not: a hidden one the user chose to show again is listed and selected.
    bool AddNewEntry(const QString &name, bool temporary);

    // Makes the item's records follow the check boxes; false when the user kept a record that was
    // unticked.
    bool SyncChecks(bool confirm);
    // Whether the record a tick of row creates carries the Alternative Method tag.
    virtual bool RowTagged(int /*row*/) const { return false; }
    // Before a row is ticked or unticked, after a row's tick created record, and after a row was
    // unticked.
    virtual void OnRowSyncing(int /*row*/) { }
    virtual void OnRowTicked(int /*row*/, CQVInfo & /*record*/) { }
    virtual void OnRowUnticked(int /*row*/) { }
    virtual void OnChecksSynced() { }
    virtual void SetRowImage(int row) = 0;

    virtual void OnAdd() = 0;
    // column is the list column the edit started from; -1 for none.
    virtual void OnEdit(int column) = 0;
    void OnDelete();
    void OnMove(bool up);
    virtual void OnRowDeleted(int /*row*/) { }
    virtual void OnRowMoved(int /*from*/, int /*to*/) { }

    CCheckListCtrl *const m_entries;
    // The checklist item whose entries the rows are: none but for a user's task list.
    QString m_group;

private:
    // A row ticked without a record gets one.
    void TickRow(int row);

    unsigned m_kindStringId;
    SControls m_controls;
};
