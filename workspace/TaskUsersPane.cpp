#include "workspace/TaskUsersPane.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/records/QVInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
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

constexpr unsigned IDS_USER = 152;
constexpr unsigned IDS_PRODUCT = 222;
constexpr unsigned IDS_HIDDEN_NOW_EDITED = 544;
constexpr int ID_LOCATE = 32930;
constexpr int IMAGE_USER = 0;
constexpr int ITEM_IMAGES = 0;
constexpr int CHECK_IMAGES = 2;
constexpr int IDC_SEPARATOR = 1016;

} // namespace

CTaskUsersPane::CTaskUsersPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item, CDynamicChecklist &checklist)
    : CStepPane(IDD, page, node, item)
    , m_checklist(checklist)
    , m_sync(*page.GetRoot(), checklist, item, ChecklistLists::USERS)
    , m_users(new CCheckListCtrl(this))
{
    const CImageListManager &images = GetImageListManager();
    SetControlId(m_users, IDC_USERS);
    m_users->InsertColumn(0, QString());
    m_users->setHeaderHidden(true);
    m_users->setSelectionMode(QAbstractItemView::SingleSelection);
    m_users->SetShowSelAlways(true);
    m_users->SetTwoLineRows(false);
    m_users->SetImageList(images.GetImageList(ITEM_IMAGES), LVSIL_SMALL);
    m_users->SetImageList(images.GetImageList(CHECK_IMAGES), LVSIL_STATE);
    // A click on the selected row edits its name in place; the rename follows the rules of Edit.
    new CListLabelEdit(m_users, MAX_ITEM_NAME_LENGTH, [this](int row, const QString &text) { OnEndLabelEdit(row, text); });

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
    connect(AddPaneButton(this, buttons, u"&Add..."_s, IDC_ADD), &QPushButton::clicked, this, &CTaskUsersPane::OnAdd);
    connect(
        AddPaneButton(this, buttons, u"Edi&t..."_s, IDC_EDIT), &QPushButton::clicked, this, &CTaskUsersPane::OnEdit);
    connect(
        AddPaneButton(this, buttons, u"Delete"_s, IDC_DELETE), &QPushButton::clicked, this, &CTaskUsersPane::OnDelete);
    connect(AddPaneButton(this, buttons, u"Move &up"_s, IDC_MOVE_UP), &QPushButton::clicked, this, [this] {
        OnMove(true);
    });
    connect(AddPaneButton(this, buttons, u"Move &down"_s, IDC_MOVE_DOWN), &QPushButton::clicked, this, [this] {
        OnMove(false);
    });
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetControlId(line, IDC_SEPARATOR);
    grid->addWidget(line, 2, 0, 1, 2);
    auto *steps = new QHBoxLayout;
    auto *back = new QPushButton(u"<< &Back"_s, this);
    SetControlId(back, IDC_BACK);
    auto *next = new QPushButton(u"&Next >>"_s, this);
    SetControlId(next, IDC_NEXT);
    steps->addWidget(back);
    steps->addStretch(1);
    steps->addWidget(next);
    grid->addLayout(steps, 3, 0, 1, 2);
    ConnectStepButtons();

    connect(m_users, &CCheckListCtrl::CheckToggled, this, [this] { SyncChecks(true); });
    connect(m_users->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CTaskUsersPane::UpdateButtons);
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
    const int row = FindRow(name);
    if (row < 0)
        return;
    SelectRow(row);
    m_users->setFocus();
}

void CTaskUsersPane::MoveEntry(const QString &, const QString &name, bool up)
{
    const int row = FindRow(name);
    if (row < 0)
        return;
    SelectRow(row);
    OnMove(up);
}

void CTaskUsersPane::Refresh(int select)
{
    if (select == REFRESH_ACTIVATED)
        return;
    const QString remembered = select == REFRESH_KEEP ? m_users->GetItemText(SelectedRow(), 0) : QString();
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
        if (select == REFRESH_KEEP && name == remembered)
            selectRow = row;
    }
    // A user ticks the entry of its name, whatever the case of either.
    const CQVChildArray &users = GetItem().GetChildren();
    for (int k = 0; k < users.GetSize(); ++k) {
        const int row = dynamic_cast<CUserInfo *>(users.GetAt(k)) ? FindRow(users.GetAt(k)->GetName()) : -1;
        if (row >= 0)
            m_users->SetCheck(row, CHECK_CHECKED);
    }
    SelectRow(selectRow >= 0 && selectRow < m_users->GetItemCount() ? selectRow : 0);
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
    const bool temporary = m_sync.IsTemporary(QString(), oldName);
    if (!temporary && !EnsureChecklistEditable())
        return;
    RenameUser(row, oldName, text, temporary);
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
    const auto enable = [this](int id, bool on) {
        if (auto *button = qobject_cast<QPushButton *>(FindControlById(this, id)))
            button->setEnabled(on);
    };
    enable(IDC_EDIT, row >= 0);
    enable(IDC_DELETE, row >= 0);
    enable(IDC_MOVE_UP, row > 0);
    enable(IDC_MOVE_DOWN, row >= 0 && row < m_users->GetItemCount() - 1);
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

void CTaskUsersPane::SelectRow(int row)
{
    if (row < 0 || row >= m_users->GetItemCount())
        return;
    const QModelIndex index = m_users->GetModel()->index(row, 0);
    m_users->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_users->EnsureVisible(row);
}

int CTaskUsersPane::FindRow(const QString &name) const
{
    for (int row = 0; row < m_users->GetItemCount(); ++row) {
        if (m_users->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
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
    SelectRow(row);
}

void CTaskUsersPane::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString oldName = m_users->GetItemText(row, 0);
    const bool temporary = m_sync.IsTemporary(QString(), oldName);
    if (m_sync.IsHidden(QString(), oldName)) {
        GetPromptService().MessageBox(LoadResString(IDS_HIDDEN_NOW_EDITED), PromptButtons::MB_OK);
        m_checklist.SetMarkFlag(ChecklistLists::USERS, QString(), oldName, false);
        SetRowImage(row);
    }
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
    CConfirmDeleteDlg dialog(
        IDS_USER, name, m_sync.IsTemporary(QString(), name), m_sync.IsHidden(QString(), name), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (RowUser(row)) {
        m_users->SetCheck(row, CHECK_UNCHECKED);
        if (!SyncChecks(false))
            return;
    }
    const bool deleted =
        m_sync.DeleteEntry(QString(), name, dialog.GetChoice() == CConfirmDeleteBase::DELETE_FROM_CHECKLIST);
    if (!deleted && ShowHiddenItems()) {
        SetRowImage(row);
        return;
    }
    m_users->DeleteItem(row);
    SelectRow(std::min(row, m_users->GetItemCount() - 1));
    UpdateButtons();
}

void CTaskUsersPane::OnMove(bool up)
{
    const int row = SelectedRow();
    const int to = up ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= m_users->GetItemCount())
        return;
    const QString name = m_users->GetItemText(row, 0);
    if (!m_sync.IsTemporary(QString(), name) && !EnsureChecklistEditable())
        return;
    if (up)
        m_checklist.MoveSubItemUp(ChecklistLists::USERS, QString(), name);
    else
        m_checklist.MoveSubItemDown(ChecklistLists::USERS, QString(), name);
    ListCtrlMoveItem(m_users, row, to);
    SelectRow(to);
    UpdateButtons();
}
