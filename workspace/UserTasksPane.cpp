/*
 * Shows the checklist's tasks for a user as rows with check boxes and carries edits back to the
 * checklist and the user's task records. Refresh builds the rows, and m_rowTags holds one flag per
 * row at the same index, so whatever adds, deletes or moves a row has to change the vector in
 * step. The edit dialog, the in-place label edit and the menu toggle all end in RenameTask, which
 * changes the row only after m_sync has accepted the rename.
 */
#include "workspace/UserTasksPane.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/QVInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "ui/CheckListCtrl.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/ListLabelEdit.h"
#include "workspace/PaneControls.h"
#include "workspace/PaneMenu.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_TASK = 153;
constexpr int ID_ALTERNATIVE_METHOD = 33289;
constexpr int IMAGE_TASK = 1;
constexpr int IMAGE_TAGGED_TASK = 2;
constexpr int IDC_QUESTION = 1204;

} // namespace

CUserTasksPane::CUserTasksPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &user, CDynamicChecklist &checklist)
    : CEntryListPane(IDD,
        page,
        node,
        user,
        checklist,
        ChecklistLists::TASKS,
        IDS_TASK,
        {IDC_TASKS, IDC_ADD, IDC_EDIT, IDC_DELETE, IDC_MOVE_UP, IDC_MOVE_DOWN})
{
    m_entries->InsertColumn(0, QString());
    m_entries->setHeaderHidden(true);

    auto *grid = new QGridLayout(this);
    auto *question = new QLabel(u"What tasks does this user perform?"_s, this);
    question->setBuddy(m_entries);
    SetControlId(question, IDC_QUESTION);
    grid->addWidget(question, 0, 0, 1, 2);
    grid->addWidget(m_entries, 1, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    auto *buttons = new QVBoxLayout;
    AddEntryButtons(buttons);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    AddStepRow(grid, 2, 2);

    connect(m_entries, &CListCtrlOD::doubleClicked, this, [this] {
        if (SelectedRow() >= 0)
            OnEdit(-1);
    });
    // Has to be set before the first Refresh, which calls Cancel on it without a null test.
    m_labelEdit = AttachLabelEdit(m_entries, [this](int row, const QString &text) { OnLabelEdited(row, text); });
    AddVideo(1);
    AddVideo(8);
    // The null test of task comes before the index into m_rowTags, so a menu opened without a task
    // never reads the vector.
    AttachEntryMenu([this](int row, CQVInfo *task) {
        return std::vector<SPaneMenuCommand>{{ID_ALTERNATIVE_METHOD,
            u"Alternative Method"_s,
            task != nullptr,
            task && m_rowTags[size_t(row)] ? 1 : 0,
            [this, row] { ToggleAlternativeMethod(row); }}};
    });
}

void CUserTasksPane::Refresh(int select)
{
    // An edit still open belongs to a row of the old filling, so it ends before the rows are
    // rebuilt.
    m_labelEdit->Cancel();
    m_filling = true;
    m_rowTags.clear();
    m_group = m_sync.OwnerTaskList();
    // One false tag is pushed for each inserted row, which keeps vector index and row index equal;
    // the real tags come from the task loop below.
    const int selectRow = FillRows(select, [this](const QString &name, bool temporary, bool hidden) {
        m_rowTags.push_back(false);
        return m_entries->InsertItem(m_entries->GetItemCount(), name, EntryImage(IMAGE_TASK, temporary, hidden));
    });
    // A task ticks the entry of its name, whatever the case of either; a task whose entry is hidden
    // is not shown.
    const CQVChildArray &tasks = GetItem().GetChildren();
    for (int k = 0; k < tasks.GetSize(); ++k) {
        auto *task = dynamic_cast<CTaskInfo *>(tasks.GetAt(k));
        const int row = task ? FindRow(m_entries, task->GetName()) : -1;
        // The first task that matches a row decides its tag. With tasks "Load" (tagged) and "load"
        // (not tagged), the second finds the row already checked and is skipped, so the row stays
        // tagged.
        if (row < 0 || m_entries->GetCheck(row) == CHECK_CHECKED)
            continue;
        m_entries->SetCheck(row, CHECK_CHECKED);
        m_rowTags[size_t(row)] = task->GetSelected() != 0;
        if (task->GetSelected())
            m_entries->SetItemImage(row, task->GetTreeImage());
    }
    m_filling = false;
    SelectFilledRow(selectRow);
    UpdateButtons();
}

bool CUserTasksPane::RowTagged(int row) const
{
    return m_rowTags[size_t(row)];
}

// Also serves to change the tag alone, with oldName equal to newName. When the checklist refuses
// the rename, the tag, the record and the row all stay as they were.
void CUserTasksPane::RenameTask(int row, const QString &oldName, const QString &newName, bool temporary, bool tagged)
{
    if (!m_sync.RenameEntry(m_group, oldName, newName, temporary))
        return;
    m_rowTags[size_t(row)] = tagged;
    if (auto *task = dynamic_cast<CTaskInfo *>(RowRecord(row)))
        task->SetSelected(tagged ? 1 : 0);
    m_entries->SetItemText(row, 0, newName);
    // Comes last because SetRowImage looks up the image by the row's name and tag, which both have
    // to be the new ones.
    SetRowImage(row);
}

void CUserTasksPane::SetRowImage(int row)
{
    const QString name = RowName(row);
    m_entries->SetItemImage(row,
        EntryImage(m_rowTags[size_t(row)] ? IMAGE_TAGGED_TASK : IMAGE_TASK,
            m_sync.IsTemporary(m_group, name),
            m_sync.IsHidden(m_group, name)));
}

void CUserTasksPane::OnAdd()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    const bool temporary = !dialog.GetAddToChecklist();
    if (!AddNewEntry(name, temporary))
        return;
    // Image 0 is only a placeholder: SetRowImage needs both the row and its tag, so the tag is
    // pushed straight after the insert and the image is set then.
    const int row = m_entries->InsertItem(m_entries->GetItemCount(), name, 0);
    m_rowTags.push_back(dialog.GetAlternativeMethod());
    SetRowImage(row);
    m_entries->SetCheck(row, CHECK_CHECKED);
    SyncChecks(true);
    m_entries->setFocus();
    SelectRow(m_entries, row);
}

// The column is ignored and the selected row is edited, so the double-click handler can pass -1.
void CUserTasksPane::OnEdit(int)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString oldName = RowName(row);
    const bool temporary = m_sync.IsTemporary(m_group, oldName);
    // Unhiding happens before the dialog opens and is not taken back on Cancel, so the image is
    // brought up to date here.
    if (UnhideForEdit(m_group, oldName))
        SetRowImage(row);
    // Only a row with a task record gets the dialog with the Alternative Method choice; for the
    // others the old tag is passed on unchanged below.
    const bool ticked = RowRecord(row) != nullptr;
    CEditItemDlg dialog(ticked ? CEditItemDlg::IDD_ALTERNATIVE_METHOD : CEditItemDlg::IDD_NAME,
        IDS_TASK,
        oldName,
        QString(),
        !temporary,
        this,
        m_rowTags[size_t(row)]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RenameTask(row,
        oldName,
        dialog.GetName(),
        !dialog.GetSaveInChecklist(),
        ticked ? dialog.GetAlternativeMethod() : m_rowTags[size_t(row)]);
}

void CUserTasksPane::OnRowDeleted(int row)
{
    m_rowTags.erase(m_rowTags.begin() + row);
}

// The index to counts positions after the removal. Moving row 0 to 2 in {true, false, false}
// leaves {false, false} and then gives {false, false, true}.
void CUserTasksPane::OnRowMoved(int from, int to)
{
    const bool tag = m_rowTags[size_t(from)];
    m_rowTags.erase(m_rowTags.begin() + from);
    m_rowTags.insert(m_rowTags.begin() + to, tag);
}

// Renames the task to its own name with the tag reversed, so it depends on RenameEntry returning
// true for an unchanged name. A row without a task record is left alone.
void CUserTasksPane::ToggleAlternativeMethod(int row)
{
    if (!RowRecord(row))
        return;
    const QString name = RowName(row);
    RenameTask(row, name, name, m_sync.IsTemporary(m_group, name), !m_rowTags[size_t(row)]);
}

// An in-place edit changes the name only: the temporary state and the tag are read from the row
// and handed back as they are.
void CUserTasksPane::OnLabelEdited(int row, const QString &text)
{
    if (!MayRenameInPlace(row, text))
        return;
    const QString oldName = RowName(row);
    RenameTask(row, oldName, text, m_sync.IsTemporary(m_group, oldName), m_rowTags[size_t(row)]);
}
