#pragma once

#include <QString>

#include <vector>

#include "workspace/ChecklistPane.h"

class CCheckListCtrl;
class CDynamicChecklist;
class CListLabelEdit;

// The pane of a user: the entries of the user's task list in the checklist, each with a check box. A
// ticked entry is a task of the user; the pane also adds, edits, deletes and moves the entries.
class CUserTasksPane final : public CChecklistPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 133;
    static constexpr int IDC_TASKS = 1019;
    static constexpr int IDC_ADD = 1916;
    static constexpr int IDC_EDIT = 1178;
    static constexpr int IDC_DELETE = 1179;
    static constexpr int IDC_MOVE_DOWN = 1180;
    static constexpr int IDC_MOVE_UP = 1181;

    CUserTasksPane(CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &user, CDynamicChecklist &checklist);

    CQVInfo *GetCopyItem() override { return nullptr; }
    void MoveEntry(const QString &group, const QString &name, bool up) override;
    CQVInfo *GetLocateItem() override;
    void SelectEntry(const QString &name, const QString &group) override;
    void Refresh(int select) override;

protected:
    void OnInitDialog() override;

private:
    // Makes the user's tasks follow the check boxes; false when the user kept a task that was unticked.
    bool SyncChecks(bool confirm);
    void RenameTask(int row, const QString &oldName, const QString &newName, bool temporary, bool tagged);
    void UpdateButtons();
    int SelectedRow() const;
    CQVInfo *RowTask(int row) const;
    void SetRowImage(int row);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMove(bool up);
    void ToggleAlternativeMethod(int row);
    void OnLabelEdited(int row, const QString &text);

    QString m_taskList;
    CCheckListCtrl *m_tasks;
    CListLabelEdit *m_labelEdit;
    // Whether each row's task is (or, ticked, will be) an Alternative Method task.
    std::vector<bool> m_rowTags;
};
