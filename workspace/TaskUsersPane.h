#pragma once

#include <QString>

#include "workspace/EntryListPane.h"

class CDynamicChecklist;

// The pane of a product analysis's root or of a sub-process: every user of the checklist, each with a
// check box. A ticked entry is a user of the item; the pane also adds, edits, deletes and moves the
// entries, and a new user gets a task list of its own.
class CTaskUsersPane final : public CEntryListPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 179;
    static constexpr int IDC_TITLE = 1204;
    static constexpr int IDC_USERS = 1004;
    static constexpr int IDC_ADD = 1161;
    static constexpr int IDC_EDIT = 1162;
    static constexpr int IDC_DELETE = 1163;
    static constexpr int IDC_MOVE_DOWN = 1164;
    static constexpr int IDC_MOVE_UP = 1165;

    CTaskUsersPane(CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item, CDynamicChecklist &checklist);

    void Refresh(int select) override;

    // Where the list's in-place label editor reports the text typed over row's name: renames the user
    // when the text changed (case counts) and the entry is temporary or the checklist may be edited.
    void OnEndLabelEdit(int row, const QString &text);

private:
    void RenameUser(int row, const QString &oldName, const QString &newName, bool temporary);
    void SetRowImage(int row) override;

    void OnAdd() override;
    void OnEdit(int column) override;
};
