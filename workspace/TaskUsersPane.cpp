#include "workspace/TaskUsersPane.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/records/QVInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "ui/CheckListCtrl.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/PaneControls.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_USER = 152;
constexpr unsigned IDS_PRODUCT = 222;
constexpr int IMAGE_USER = 0;
constexpr int IDC_USERS_SEPARATOR = 1016;

} // namespace

CTaskUsersPane::CTaskUsersPane(
    CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item, CDynamicChecklist &checklist)
    : CEntryListPane(IDD,
        page,
        node,
        item,
        checklist,
        ChecklistLists::USERS,
        IDS_USER,
        {IDC_USERS, IDC_ADD, IDC_EDIT, IDC_DELETE, IDC_MOVE_UP, IDC_MOVE_DOWN})
{
    m_entries->InsertColumn(0, QString());
    m_entries->setHeaderHidden(true);
    // A click on the selected row edits its name in place; the rename follows the rules of Edit.
    AttachLabelEdit(m_entries, [this](int row, const QString &text) { OnEndLabelEdit(row, text); });

    auto *grid = new QGridLayout(this);
    // A sub-process is named by the analysis's own word for it.
    const QString kind = dynamic_cast<CSubProcessInfo *>(&item) ? item.GetTypeName() : LoadResString(IDS_PRODUCT);
    auto *title = new QLabel(FillPrintfFields(u"Select all the users of this %s:"_s, {kind.toLower()}), this);
    title->setTextFormat(Qt::PlainText);
    title->setBuddy(m_entries);
    SetControlId(title, IDC_TITLE);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(m_entries, 1, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    auto *buttons = new QVBoxLayout;
    AddEntryButtons(buttons);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    AddStepRow(grid, 2, 2, {}, IDC_USERS_SEPARATOR);

    connect(m_entries, &CListCtrlOD::doubleClicked, this, [this] {
        if (SelectedRow() >= 0)
            OnEdit(-1);
    });
    AddVideo(1);
    AddVideo(8);
    AttachEntryMenu();
}

void CTaskUsersPane::Refresh(int select)
{
    const int selectRow = FillRows(select, [this](const QString &name, bool temporary, bool hidden) {
        return m_entries->InsertItem(m_entries->GetItemCount(), name, EntryImage(IMAGE_USER, temporary, hidden));
    });
    // A user ticks the entry of its name, whatever the case of either.
    const CQVChildArray &users = GetItem().GetChildren();
    for (int k = 0; k < users.GetSize(); ++k) {
        const int row = dynamic_cast<CUserInfo *>(users.GetAt(k)) ? FindRow(m_entries, users.GetAt(k)->GetName()) : -1;
        if (row >= 0)
            m_entries->SetCheck(row, CHECK_CHECKED);
    }
    SelectFilledRow(selectRow);
    UpdateButtons();
}

void CTaskUsersPane::OnEndLabelEdit(int row, const QString &text)
{
    if (!MayRenameInPlace(row, text))
        return;
    const QString oldName = RowName(row);
    RenameUser(row, oldName, text, m_sync.IsTemporary(QString(), oldName));
}

void CTaskUsersPane::RenameUser(int row, const QString &oldName, const QString &newName, bool temporary)
{
    if (!m_sync.RenameEntry(QString(), oldName, newName, temporary))
        return;
    m_entries->SetItemText(row, 0, newName);
    SetRowImage(row);
}

void CTaskUsersPane::SetRowImage(int row)
{
    const QString name = RowName(row);
    m_entries->SetItemImage(
        row, EntryImage(IMAGE_USER, m_sync.IsTemporary(QString(), name), m_sync.IsHidden(QString(), name)));
}

void CTaskUsersPane::OnAdd()
{
    CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_USER, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetName();
    if (!AddNewEntry(name, !dialog.GetAddToChecklist()))
        return;
    const int row = m_entries->InsertItem(m_entries->GetItemCount(), name, 0);
    SetRowImage(row);
    m_entries->SetCheck(row, CHECK_CHECKED);
    SyncChecks(true);
    m_entries->setFocus();
    SelectRow(m_entries, row);
}

void CTaskUsersPane::OnEdit(int)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString oldName = RowName(row);
    const bool temporary = m_sync.IsTemporary(QString(), oldName);
    if (UnhideForEdit(QString(), oldName))
        SetRowImage(row);
    CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_USER, oldName, QString(), !temporary, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RenameUser(row, oldName, dialog.GetName(), !dialog.GetSaveInChecklist());
}
