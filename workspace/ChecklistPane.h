#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "workspace/StepPane.h"
#include "workspace/TickSync.h"

class CDynamicChecklist;
class CListCtrlOD;
class CListLabelEdit;
class QBoxLayout;
class QGridLayout;
class QPushButton;

// A step pane whose check lists show the entries of one checklist list: what such panes share in
// setting up their lists and buttons, finding and selecting rows, and the checklist steps that Edit,
// Delete and label edits take alike.
class CChecklistPane : public CStepPane
{
    Q_OBJECT

public:
    // list is the checklist list the pane's entries live in (ChecklistLists::TASKS, ::HAZARDS...).
    CChecklistPane(unsigned templateId,
        CAnalysisPropertyPage &page,
        const QModelIndex &node,
        CQVInfo &item,
        CDynamicChecklist &checklist,
        int list);

    // The row whose text equals name ignoring case, as the checklist compares names; -1 for none.
    static int FindRow(const CListCtrlOD *list, const QString &name);
    // Makes row the selected and current row and scrolls to it; nothing for a row that does not exist.
    static void SelectRow(CListCtrlOD *list, int row);

protected:
    static constexpr int IDC_SEPARATOR = 1017;

    // The list's id, single selection always shown, one-line rows, the item images and, as state
    // images, image list stateImages (check boxes or markers).
    static void SetUpList(CListCtrlOD *list, int id, int stateImages);
    // A push button with its id added to layout, running handler when clicked.
    QPushButton *AddButton(QBoxLayout *layout, const QString &text, int id, const std::function<void()> &handler);
    // The separator, and the Back, Help (the registered videos) and Next buttons across row of grid,
    // Back and Next wired to step through the tree; next, when given, takes the place of the plain step
    // to the next node. Each pane's template gives the separator its own id.
    void AddStepRow(QGridLayout *grid,
        int row,
        int columns,
        const std::function<void()> &next = {},
        int separatorId = IDC_SEPARATOR);
    void EnableButton(int id, bool on);
    // Before an entry is edited: a hidden entry is made visible after saying so. True when it was hidden.
    bool UnhideForEdit(const QString &group, const QString &name);
    // Asks whether to delete the entry (dialog 238 with the entry's flags); nothing for Cancel, else
    // whether the user chose to delete it from the checklist too.
    std::optional<bool> ConfirmDelete(unsigned kindStringId, const QString &group, const QString &name);
    // A permanent entry may only be renamed in place once the checklist may be edited.
    bool MayChangeEntry(const QString &group, const QString &name) const;
    // In-place label editing of list: rename gets the row and the typed text.
    CListLabelEdit *AttachLabelEdit(CListCtrlOD *list,
        const std::function<void(int, const QString &)> &rename,
        const std::function<bool(int)> &canEdit = {});

    // The checklist list the pane's entries live in.
    int GetChecklistList() const { return m_list; }

    CDynamicChecklist &m_checklist;
    CTickSync m_sync;
    // Set while the pane fills its lists: check changes then are not the user's.
    bool m_filling = false;

private:
    int m_list;
};
