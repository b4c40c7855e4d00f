#include "workspace/UserTasksPane.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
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
#include "ui/ListHelpers.h"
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
constexpr int ID_LOCATE = 32930;
constexpr int IMAGE_TASK = 1;
constexpr int IMAGE_TAGGED_TASK = 2;
constexpr int CHECK_IMAGES = 2;
constexpr int IDC_QUESTION = 1204;

} // namespace

CUserTasksPane::CUserTasksPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &user, CDynamicChecklist &checklist)
    : CChecklistPane(IDD, page, node, user, checklist, ChecklistLists::TASKS)
    , m_tasks(new CCheckListCtrl(this))
{
    SetUpList(m_tasks, IDC_TASKS, CHECK_IMAGES);
    m_tasks->InsertColumn(0, QString());
    m_tasks->setHeaderHidden(true);

    auto *grid = new QGridLayout(this);
    auto *question = new QLabel(u"What tasks does this user perform?"_s, this);
    question->setBuddy(m_tasks);
    SetControlId(question, IDC_QUESTION);
    grid->addWidget(question, 0, 0, 1, 2);
    grid->addWidget(m_tasks, 1, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    auto *buttons = new QVBoxLayout;
    AddButton(buttons, u"&Add..."_s, IDC_ADD, [this] { OnAdd(); });
    AddButton(buttons, u"Edi&t..."_s, IDC_EDIT, [this] { OnEdit(); });
    AddButton(buttons, u"Delete"_s, IDC_DELETE, [this] { OnDelete(); });
    AddButton(buttons, u"Move &up"_s, IDC_MOVE_UP, [this] { OnMove(true); });
    AddButton(buttons, u"Move &down"_s, IDC_MOVE_DOWN, [this] { OnMove(false); });
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    AddStepRow(grid, 2, 2);

    connect(m_tasks, &CCheckListCtrl::CheckToggled, this, [this] { SyncChecks(true); });
    connect(m_tasks->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CUserTasksPane::UpdateButtons);
    connect(m_tasks, &CListCtrlOD::doubleClicked, this, [this] {
        if (SelectedRow() >= 0)
            OnEdit();
    });
    m_labelEdit = AttachLabelEdit(m_tasks, [this](int row, const QString &text) { OnLabelEdited(row, text); });
    AddVideo(1);
    AddVideo(8);
    AttachPaneMenu(m_tasks, [this] {
        const int row = SelectedRow();
        CQVInfo *task = RowTask(row);
        return std::vector<SPaneMenuCommand>{
            {32860, u"Add..."_s, true, -1, [this] { OnAdd(); }},
            {32861, u"Edit..."_s, row >= 0, -1, [this] { OnEdit(); }},
            {32862, u"Delete"_s, row >= 0, -1, [this] { OnDelete(); }},
            {0, {}, true, -1, {}},
            {32863, u"Move up"_s, row > 0, -1, [this] { OnMove(true); }},
            {32864, u"Move down"_s, row >= 0 && row < m_tasks->GetItemCount() - 1, -1, [this] { OnMove(false); }},
            {0, {}, true, -1, {}},
            {ID_ALTERNATIVE_METHOD,
                u"Alternative Method"_s,
                task != nullptr,
                task && m_rowTags[size_t(row)] ? 1 : 0,
                [this, row] { ToggleAlternativeMethod(row); }},
            {ID_LOCATE,
                u"&Locate In Assessment\tCtrl+L"_s,
                task != nullptr,
                -1,
                [this, task] { m_page.LocateItemInAssessment(task); }},
        };
    });
}

void CUserTasksPane::OnInitDialog()
{
    CStepPane::OnInitDialog();
    Refresh(0);
    UpdateButtons();
}

CQVInfo *CUserTasksPane::GetLocateItem()
{
    return RowTask(SelectedRow());
}

void CUserTasksPane::SelectEntry(const QString &name, const QString &)
{
    const int row = FindRow(m_tasks, name);
    if (row < 0)
        return;
    SelectRow(m_tasks, row);
    m_tasks->setFocus();
}

void CUserTasksPane::MoveEntry(const QString &, const QString &name, bool up)
{
    const int row = FindRow(m_tasks, name);
    if (row < 0)
        return;
    SelectRow(m_tasks, row);
    OnMove(up);
}

void CUserTasksPane::Refresh(int select)
{
    m_labelEdit->Cancel();
    const QString remembered = select < 0 ? m_tasks->GetItemText(SelectedRow(), 0) : QString();
    int selectRow = select >= 0 ? select : -1;
    m_filling = true;
    m_tasks->DeleteAllItems();
    m_rowTags.clear();
    m_taskList = m_sync.OwnerTaskList();
    const bool showHidden = ShowHiddenItems();
    int index = -1;
    QString name;
    quint8 temporary = 0;
    quint8 hidden = 0;
    while (m_checklist.GetNext(ChecklistLists::TASKS, index, m_taskList, name, &temporary, 0, 0, &hidden)) {
        if (hidden && !showHidden)
            continue;
        const int row = m_tasks->InsertItem(m_tasks->GetItemCount(), name, EntryImage(IMAGE_TASK, temporary, hidden));
        m_tasks->SetCheck(row, CHECK_UNCHECKED);
        m_rowTags.push_back(false);
        if (select < 0 && name == remembered)
            selectRow = row;
    }
    // A task ticks the entry of its name, whatever the case of either; a task whose entry is hidden
    // is not shown.
    const CQVChildArray &tasks = GetItem().GetChildren();
    for (int k = 0; k < tasks.GetSize(); ++k) {
        auto *task = dynamic_cast<CTaskInfo *>(tasks.GetAt(k));
        const int row = task ? FindRow(m_tasks, task->GetName()) : -1;
        if (row < 0 || m_tasks->GetCheck(row) == CHECK_CHECKED)
            continue;
        m_tasks->SetCheck(row, CHECK_CHECKED);
        m_rowTags[size_t(row)] = task->GetSelected() != 0;
        if (task->GetSelected())
            m_tasks->SetItemImage(row, task->GetTreeImage());
    }
    m_filling = false;
    SelectRow(m_tasks, selectRow >= 0 && selectRow < m_tasks->GetItemCount() ? selectRow : 0);
    UpdateButtons();
}

bool CUserTasksPane::SyncChecks(bool confirm)
{
    if (m_filling)
        return true;
    for (int row = 0; row < m_tasks->GetItemCount(); ++row) {
        const bool ticked = m_tasks->GetCheck(row) >= CHECK_CHECKED;
        CQVInfo *task = RowTask(row);
        const QString name = m_tasks->GetItemText(row, 0);
        if (ticked && !task) {
            const bool wasHidden = m_sync.IsHidden(m_taskList, name);
            m_sync.Tick(m_taskList, name, m_rowTags[size_t(row)]);
            if (wasHidden)
                SetRowImage(row);
            OnPairsAdded(1);
        } else if (!ticked && task) {
            int leaves = 0;
            if (!m_sync.Untick(*task, confirm, &leaves)) {
                m_tasks->SetCheck(row, CHECK_CHECKED);
                return false;
            }
            OnPairsRemoved(leaves);
        }
    }
    UpdateButtons();
    return true;
}

void CUserTasksPane::RenameTask(int row, const QString &oldName, const QString &newName, bool temporary, bool tagged)
{
    if (!m_sync.RenameEntry(m_taskList, oldName, newName, temporary))
        return;
    m_rowTags[size_t(row)] = tagged;
    if (auto *task = dynamic_cast<CTaskInfo *>(RowTask(row)))
        task->SetSelected(tagged ? 1 : 0);
    m_tasks->SetItemText(row, 0, newName);
    SetRowImage(row);
}

void CUserTasksPane::UpdateButtons()
{
    const int row = SelectedRow();
    EnableButton(IDC_EDIT, row >= 0);
    EnableButton(IDC_DELETE, row >= 0);
    EnableButton(IDC_MOVE_UP, row > 0);
    EnableButton(IDC_MOVE_DOWN, row >= 0 && row < m_tasks->GetItemCount() - 1);
    UpdateStepButtons();
}

int CUserTasksPane::SelectedRow() const
{
    return m_tasks->GetNextSelectedItem();
}

CQVInfo *CUserTasksPane::RowTask(int row) const
{
    // Looked up each time rather than kept in the row: tasks may go while the pane is open.
    return row >= 0 ? m_sync.FindRecord(m_taskList, m_tasks->GetItemText(row, 0)) : nullptr;
}

void CUserTasksPane::SetRowImage(int row)
{
    const QString name = m_tasks->GetItemText(row, 0);
    m_tasks->SetItemImage(row,
        EntryImage(m_rowTags[size_t(row)] ? IMAGE_TAGGED_TASK : IMAGE_TASK,
            m_sync.IsTemporary(m_taskList, name),
            m_sync.IsHidden(m_taskList, name)));
}

void CUserTasksPane::OnAdd()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    const bool temporary = !dialog.GetAddToChecklist();
    switch (m_sync.AddEntry(m_taskList, name, temporary)) {
    case CTickSync::EAddResult::Exists:
        return;
    case CTickSync::EAddResult::Unhidden:
        Refresh(0);
        SelectEntry(name, QString());
        return;
    case CTickSync::EAddResult::Added:
        break;
    }
    const int row = m_tasks->InsertItem(m_tasks->GetItemCount(), name, 0);
    m_rowTags.push_back(dialog.GetAlternativeMethod());
    SetRowImage(row);
    m_tasks->SetCheck(row, CHECK_CHECKED);
    SyncChecks(true);
    m_tasks->setFocus();
    SelectRow(m_tasks, row);
}

void CUserTasksPane::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString oldName = m_tasks->GetItemText(row, 0);
    const bool temporary = m_sync.IsTemporary(m_taskList, oldName);
    if (UnhideForEdit(m_taskList, oldName))
        SetRowImage(row);
    const bool ticked = RowTask(row) != nullptr;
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

void CUserTasksPane::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString name = m_tasks->GetItemText(row, 0);
    const std::optional<bool> fromChecklist = ConfirmDelete(IDS_TASK, m_taskList, name);
    if (!fromChecklist)
        return;
    if (RowTask(row)) {
        m_tasks->SetCheck(row, CHECK_UNCHECKED);
        if (!SyncChecks(false))
            return;
    }
    const bool deleted = m_sync.DeleteEntry(m_taskList, name, *fromChecklist);
    if (!deleted && ShowHiddenItems()) {
        SetRowImage(row);
        return;
    }
    m_tasks->DeleteItem(row);
    m_rowTags.erase(m_rowTags.begin() + row);
    SelectRow(m_tasks, std::min(row, m_tasks->GetItemCount() - 1));
    UpdateButtons();
}

void CUserTasksPane::OnMove(bool up)
{
    const int row = SelectedRow();
    const int to = up ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= m_tasks->GetItemCount())
        return;
    const QString name = m_tasks->GetItemText(row, 0);
    if (!MayChangeEntry(m_taskList, name))
        return;
    if (up)
        m_checklist.MoveSubItemUp(ChecklistLists::TASKS, m_taskList, name);
    else
        m_checklist.MoveSubItemDown(ChecklistLists::TASKS, m_taskList, name);
    const bool tag = m_rowTags[size_t(row)];
    m_rowTags.erase(m_rowTags.begin() + row);
    m_rowTags.insert(m_rowTags.begin() + to, tag);
    ListCtrlMoveItem(m_tasks, row, to);
    SelectRow(m_tasks, to);
    UpdateButtons();
}

void CUserTasksPane::ToggleAlternativeMethod(int row)
{
    if (!RowTask(row))
        return;
    const QString name = m_tasks->GetItemText(row, 0);
    RenameTask(row, name, name, m_sync.IsTemporary(m_taskList, name), !m_rowTags[size_t(row)]);
}

void CUserTasksPane::OnLabelEdited(int row, const QString &text)
{
    const QString oldName = m_tasks->GetItemText(row, 0);
    if (!CheckItemName(text) || !MayChangeEntry(m_taskList, oldName))
        return;
    RenameTask(row, oldName, text, m_sync.IsTemporary(m_taskList, oldName), m_rowTags[size_t(row)]);
}
