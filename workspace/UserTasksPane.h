#pragma once

#include <QString>

#include <vector>

#include "workspace/EntryListPane.h"

class CDynamicChecklist;
class CListLabelEdit;

// The pane of a user: the entries of the user's task list in the checklist, each with a check box. A
// ticked entry is a task of the user; the pane also adds, edits, deletes and moves the entries.
class CUserTasksPane final : public CEntryListPane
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

    void Refresh(int select) override;

private:
    void RenameTask(int row, const QString &oldName, const QString &newName, bool temporary, bool tagged);
    bool RowTagged(int row) const override;
    void SetRowImage(int row) override;

    void OnAdd() override;
    void OnEdit(int column) override;
    void OnRowDeleted(int row) override;
    void OnRowMoved(int from, int to) override;
    void ToggleAlternativeMethod(int row);
    void OnLabelEdited(int row, const QString &text);

    CListLabelEdit *m_labelEdit;
    // Whether each row's task is (or, ticked, will be) an Alternative Method task.
    std::vector<bool> m_rowTags;
};
