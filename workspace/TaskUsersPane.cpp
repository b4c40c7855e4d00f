#include "workspace/TaskUsersPane.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "core/records/QVInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "ui/CheckListCtrl.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/PaneControls.h"
#include "workspace/PaneMenu.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_USER = 152;
constexpr unsigned IDS_PRODUCT = 222;
constexpr int ID_LOCATE = 32930;
constexpr int IMAGE_USER = 0;
constexpr int CHECK_IMAGES = 2;
constexpr int IDC_USERS_SEPARATOR = 1016;

} // namespace

CTaskUsersPane::CTaskUsersPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item, CDynamicChecklist &checklist)
    : CChecklistPane(IDD, page, node, item, checklist, ChecklistLists::USERS)
    , m_users(new CCheckListCtrl(this))
{
    SetUpList(m_users, IDC_USERS, CHECK_IMAGES);
    m_users->InsertColumn(0, QString());
    m_users->setHeaderHidden(true);
    // A click on the selected row edits its name in place; the rename follows the rules of Edit.
    AttachLabelEdit(m_users, [this](int row, const QString &text) { OnEndLabelEdit(row, text); });

    auto *grid = new QGridLayout(this);
    // A sub-process is named by the analysis's own word for it.
    const QString kind = dynamic_cast<CSubProcessInfo *>(&item) ? item.GetTypeName() : LoadResString(IDS_PRODUCT);
    auto *title = new QLabel(FillPrintfFields(u"Select all the users of this %s:"_s, {kind.toLower()}), this);
    title->setTextFormat(Qt::PlainText);
    title->setBuddy(m_users);
    SetControlId(title, IDC_TITLE);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(m_users, 1, 0);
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
    AddStepRow(grid, 2, 2, {}, IDC_USERS_SEPARATOR);

    connect(m_users, &CCheckListCtrl::CheckToggled, this, [this] { SyncChecks(true); });
    connect(m_users->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CTaskUsersPane::UpdateButtons);
    connect(m_users, &CListCtrlOD::doubleClicked, this, [this] {
        if (SelectedRow() >= 0)
            OnEdit();
    });
    AddVideo(1);
    AddVideo(8);
    AttachPaneMenu(m_users, [this] {
        const int row = SelectedRow();
        CQVInfo *user = RowUser(row);
        return std::vector<SPaneMenuCommand>{
            {32860, u"Add..."_s, true, -1, [this] { OnAdd(); }},
            {32861, u"Edit..."_s, row >= 0, -1, [this] { OnEdit(); }},
            {32862, u"Delete"_s, row >= 0, -1, [this] { OnDelete(); }},
            {0, {}, true, -1, {}},
            {32863, u"Move up"_s, row > 0, -1, [this] { OnMove(true); }},
            {32864, u"Move down"_s, row >= 0 && row < m_users->GetItemCount() - 1, -1, [this] { OnMove(false); }},
            {0, {}, true, -1, {}},
            {ID_LOCATE,
                u"&Locate In Assessment\tCtrl+L"_s,
                user != nullptr,
                -1,
                [this, user] { m_page.LocateItemInAssessment(user); }},
        };
    });
}

void CTaskUsersPane::OnInitDialog()
{
    CStepPane::OnInitDialog();
    Refresh(0);
    UpdateButtons();
}

CQVInfo *CTaskUsersPane::GetLocateItem()
{
    return RowUser(SelectedRow());
}

void CTaskUsersPane::SelectEntry(const QString &name, const QString &)
{
    const int row = FindRow(m_users, name);
    if (row < 0)
        return;
    SelectRow(m_users, row);
    m_users->setFocus();
}

void CTaskUsersPane::MoveEntry(const QString &, const QString &name, bool up)
{
    const int row = FindRow(m_users, name);
    if (row < 0)
        return;
    SelectRow(m_users, row);
    OnMove(up);
}

void CTaskUsersPane::Refresh(int select)
{
    const QString remembered = select < 0 ? m_users->GetItemText(SelectedRow(), 0) : QString();
    int selectRow = select >= 0 ? select : -1;
    m_users->DeleteAllItems();
    const bool showHidden = ShowHiddenItems();
    int index = -1;
    QString name;
    quint8 temporary = 0;
    quint8 hidden = 0;
    while (m_checklist.GetNext(ChecklistLists::USERS, index, QString(), name, &temporary, 0, 0, &hidden)) {
        if (hidden && !showHidden)
            continue;
        const int row = m_users->InsertItem(m_users->GetItemCount(), name, EntryImage(IMAGE_USER, temporary, hidden));
        m_users->SetCheck(row, CHECK_UNCHECKED);
        if (select < 0 && name == remembered)
            selectRow = row;
    }
    // A user ticks the entry of its name, whatever the case of either.
    const CQVChildArray &users = GetItem().GetChildren();
    for (int k = 0; k < users.GetSize(); ++k) {
        const int row = dynamic_cast<CUserInfo *>(users.GetAt(k)) ? FindRow(m_users, users.GetAt(k)->GetName()) : -1;
        if (row >= 0)
            m_users->SetCheck(row, CHECK_CHECKED);
    }
    SelectRow(m_users, selectRow >= 0 && selectRow < m_users->GetItemCount() ? selectRow : 0);
    UpdateButtons();
}

bool CTaskUsersPane::SyncChecks(bool confirm)
{
    for (int row = 0; row < m_users->GetItemCount(); ++row) {
        const bool ticked = m_users->GetCheck(row) >= CHECK_CHECKED;
        CQVInfo *user = RowUser(row);
        const QString name = m_users->GetItemText(row, 0);
        if (ticked && !user) {
            const bool wasHidden = m_sync.IsHidden(QString(), name);
            m_sync.Tick(QString(), name, false);
            if (wasHidden)
                SetRowImage(row);
            OnPairsAdded(1);
        } else if (!ticked && user) {
            int leaves = 0;
            if (!m_sync.Untick(*user, confirm, &leaves)) {
                m_users->SetCheck(row, CHECK_CHECKED);
                return false;
            }
            OnPairsRemoved(leaves);
        }
    }
    UpdateButtons();
    return true;
}

void CTaskUsersPane::OnEndLabelEdit(int row, const QString &text)
{
    if (row < 0 || row >= m_users->GetItemCount())
        return;
    const QString oldName = m_users->GetItemText(row, 0);
    if (text == oldName)
        return;
    if (!CheckItemName(text))
        return;
    if (!MayChangeEntry(QString(), oldName))
        return;
    RenameUser(row, oldName, text, m_sync.IsTemporary(QString(), oldName));
}

void CTaskUsersPane::RenameUser(int row, const QString &oldName, const QString &newName, bool temporary)
{
    if (!m_sync.RenameEntry(QString(), oldName, newName, temporary))
        return;
    m_users->SetItemText(row, 0, newName);
    SetRowImage(row);
}

void CTaskUsersPane::UpdateButtons()
{
    const int row = SelectedRow();
    EnableButton(IDC_EDIT, row >= 0);
    EnableButton(IDC_DELETE, row >= 0);
    EnableButton(IDC_MOVE_UP, row > 0);
    EnableButton(IDC_MOVE_DOWN, row >= 0 && row < m_users->GetItemCount() - 1);
    UpdateStepButtons();
}

int CTaskUsersPane::SelectedRow() const
{
    return m_users->GetNextSelectedItem();
}

CQVInfo *CTaskUsersPane::RowUser(int row) const
{
    // Looked up each time rather than kept in the row: users may go while the pane is open.
    return row >= 0 ? m_sync.FindRecord(QString(), m_users->GetItemText(row, 0)) : nullptr;
}

void CTaskUsersPane::SetRowImage(int row)
{
    const QString name = m_users->GetItemText(row, 0);
    m_users->SetItemImage(
        row, EntryImage(IMAGE_USER, m_sync.IsTemporary(QString(), name), m_sync.IsHidden(QString(), name)));
}

void CTaskUsersPane::OnAdd()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_USER, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    switch (m_sync.AddEntry(QString(), name, !dialog.GetAddToChecklist())) {
    case CTickSync::EAddResult::Exists:
        return;
    case CTickSync::EAddResult::Unhidden:
        Refresh(0);
        SelectEntry(name, QString());
        return;
    case CTickSync::EAddResult::Added:
        break;
    }
    const int row = m_users->InsertItem(m_users->GetItemCount(), name, 0);
    SetRowImage(row);
    m_users->SetCheck(row, CHECK_CHECKED);
    SyncChecks(true);
    m_users->setFocus();
    SelectRow(m_users, row);
}

void CTaskUsersPane::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString oldName = m_users->GetItemText(row, 0);
    const bool temporary = m_sync.IsTemporary(QString(), oldName);
    if (UnhideForEdit(QString(), oldName))
        SetRowImage(row);
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_USER, oldName, QString(), !temporary, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RenameUser(row, oldName, dialog.GetName(), !dialog.GetSaveInChecklist());
}

void CTaskUsersPane::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString name = m_users->GetItemText(row, 0);
    const std::optional<bool> fromChecklist = ConfirmDelete(IDS_USER, QString(), name);
    if (!fromChecklist)
        return;
    if (RowUser(row)) {
        m_users->SetCheck(row, CHECK_UNCHECKED);
        if (!SyncChecks(false))
            return;
    }
    const bool deleted = m_sync.DeleteEntry(QString(), name, *fromChecklist);
    if (!deleted && ShowHiddenItems()) {
        SetRowImage(row);
        return;
    }
    m_users->DeleteItem(row);
    SelectRow(m_users, std::min(row, m_users->GetItemCount() - 1));
    UpdateButtons();
}

void CTaskUsersPane::OnMove(bool up)
{
    const int row = SelectedRow();
    const int to = up ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= m_users->GetItemCount())
        return;
    const QString name = m_users->GetItemText(row, 0);
    if (!MayChangeEntry(QString(), name))
        return;
    if (up)
        m_checklist.MoveSubItemUp(ChecklistLists::USERS, QString(), name);
    else
        m_checklist.MoveSubItemDown(ChecklistLists::USERS, QString(), name);
    ListCtrlMoveItem(m_users, row, to);
    SelectRow(m_users, to);
    UpdateButtons();
}
