#include "riskscoring/ui/RiskModelsDlg.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryConfig.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryConfig.h"
#include "library/ui/LibraryTransferDlgCommands.h"
#include "riskscoring/RiskLibraryFolders.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/RiskSystemFileCreation.h"
#include "riskscoring/ui/CreateRSSDlg.h"
#include "riskscoring/ui/PasswordUnlockDlg.h"
#include "riskscoring/ui/RSSLockDlg.h"
#include "riskscoring/ui/RiskLibraryTransfers.h"
#include "riskscoring/ui/RiskScoringUiStrings.h"
#include "riskscoring/ui/RiskSystemEditing.h"
#include "ui/ImageListManager.h"
#include "ui/LibraryDialogParts.h"
#include "ui/ListHelpers.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int LIBRARY_IMAGE_LIST = 11;
constexpr unsigned MANAGE_DIALOG = 359;
constexpr unsigned SHARING_DIALOG = 703;
constexpr int MANAGE_MENU = 1230;
constexpr int SHARING_MENU = 1233;
constexpr int VISIBLE_ROWS = 12;

enum Column
{
    NAME,
    FACTOR_LEVELS,
    LAST_MODIFIED,
    DESCRIPTION,
};

int ItemImage(quintptr flags)
{
    return GetLibraryItemImage(flags & CRiskModelsDlg::ITEM_DEFAULT,
        false,
        flags & CRiskModelsDlg::ITEM_READ_ONLY,
        flags & CRiskModelsDlg::ITEM_LOCKED);
}

} // namespace

CRiskModelsDlg::CRiskModelsDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_libraryFolder(GetRiskLibraryFolders().GetLibraryFolder())
    , m_defaultFile(GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL))
    , m_passwordCache(SharedLibPasswordPlaceholder())
    , m_list(new CLibraryFileListCtrl(this))
    , m_setDefault(MakeLibraryDialogButton(this, IDC_SET_DEFAULT, u"&Set Default"_s))
    , m_lock(MakeLibraryDialogButton(this, IDC_LOCK, LoadResString(IDS_RSS_LOCK)))
    , m_readOnly(MakeLibraryDialogButton(this, IDC_READ_ONLY, LoadResString(IDS_RSS_SET_READ_ONLY)))
    , m_create(MakeLibraryDialogButton(this, IDC_CREATE, u"Create &New..."_s))
    // "Spelling" takes "p", as the editor's own button does: "l" belongs to Delete.
    , m_spelling(MakeLibraryDialogButton(this, IDC_SPELLING, u"S&pelling..."_s))
    , m_edit(MakeLibraryDialogButton(this, IDC_EDIT, u"&Edit..."_s))
    , m_delete(MakeLibraryDialogButton(this, IDC_DELETE, u"De&lete"_s))
    , m_help(MakeLibraryDialogButton(this, IDC_HELP, u"&Help"_s))
    , m_sharing(MakeLibraryDialogMenuButton(this, IDC_SHARING, u"Sh&aring..."_s, SHARING_MENU))
    , m_manage(MakeLibraryDialogMenuButton(this, IDC_MANAGE, u"&Manage..."_s, MANAGE_MENU))
    , m_close(MakeLibraryDialogButton(this, IDC_CLOSE, u"&Close"_s))
{
    setWindowTitle(u"Risk Scoring Systems"_s);
    setSizeGripEnabled(true);

    SetControlId(m_list, IDC_LIST);
    m_list->setObjectName(u"RiskSystems"_s);
    m_list->SetTwoLineRows(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->SetShowSelAlways(true);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(true);
    m_list->SetImageList(GetImageListManager().GetImageList(LIBRARY_IMAGE_LIST), LVSIL_SMALL);
    m_list->InsertColumn(NAME, u"Name"_s);
    m_list->InsertColumn(FACTOR_LEVELS, u"Factor Levels"_s);
    m_list->InsertColumn(LAST_MODIFIED, u"Last Modified"_s);
    m_list->InsertColumn(DESCRIPTION, u"Description"_s);
    static_cast<CLibraryFileListCtrl *>(m_list)->onDoubleClick = [this] { EditSelected(false); };

    auto *intro = new QLabel(u"The risk scoring systems of your library. New analyses use the default risk "
                             "scoring system; a read-only or locked system cannot be edited."_s,
        this);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_setDefault, m_lock, m_readOnly, m_create, m_spelling, m_edit, m_delete, m_help})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : std::initializer_list<QPushButton *>{m_sharing, m_manage, m_close})
        buttons->addWidget(button);
    layout->addLayout(buttons, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    connect(m_setDefault, &QPushButton::clicked, this, &CRiskModelsDlg::OnSetDefault);
    connect(m_lock, &QPushButton::clicked, this, &CRiskModelsDlg::OnLock);
    connect(m_readOnly, &QPushButton::clicked, this, &CRiskModelsDlg::OnSetReadOnly);
    connect(m_create, &QPushButton::clicked, this, &CRiskModelsDlg::OnCreate);
    connect(m_spelling, &QPushButton::clicked, this, [this] { EditSelected(true); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditSelected(false); });
    connect(m_delete, &QPushButton::clicked, this, &CRiskModelsDlg::OnDelete);
    connect(m_close, &QPushButton::clicked, this, &CRiskModelsDlg::OnClose);
    // A click on the button asks for the operation; its menu runs one directly.
    connect(m_manage, &QPushButton::clicked, this, [this] { OnTransfer(ChooseLibraryCommand(this, MANAGE_DIALOG)); });
    connect(m_sharing, &QPushButton::clicked, this, [this] { OnTransfer(ChooseLibraryCommand(this, SHARING_DIALOG)); });
    for (CXPMenuButton *button : {m_sharing, m_manage})
        connect(button, &CXPMenuButton::CommandChosen, this, &CRiskModelsDlg::OnTransfer);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
}

void CRiskModelsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillList(true);
    m_sharing->setEnabled(IsSharedLibraryEnabled());
    UpdateButtons();
    m_list->setFocus();
}

bool CRiskModelsDlg::FillList(bool selectDefault, QString name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!selectDefault && name.isEmpty())
        name = SelectedName();
    m_list->DeleteAllItems();
    CLibraryCatalog catalog(m_libraryFolder);
    std::vector<CRiskSystemFileEntry> entries;
    CRiskSystemFileEntry entry;
    for (int index = -1; catalog.GetNextRiskSystem(index, entry, index == -1);)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    bool filled = true;
    int selected = -1;
    for (const CRiskSystemFileEntry &system : entries) {
        const bool isDefault = system.fileName.compare(m_defaultFile, Qt::CaseInsensitive) == 0;
        const quintptr flags =
            (isDefault ? ITEM_DEFAULT : 0) | (system.readOnly ? ITEM_READ_ONLY : 0) | (system.locked ? ITEM_LOCKED : 0);
        const int row = m_list->InsertItem(m_list->GetItemCount(), system.name, ItemImage(flags));
        if (row < 0) {
            filled = false;
            break;
        }
        m_list->SetItemData(row, flags);
        m_list->SetItemText(row, FACTOR_LEVELS, system.dimensions);
        m_list->SetItemText(row, LAST_MODIFIED, system.dateText);
        m_list->SetItemText(row, DESCRIPTION, system.description);
        if (selectDefault ? isDefault : system.name.compare(name, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    // Every column but the description fits its contents; the description takes the rest of the width.
    for (const int column : {NAME, FACTOR_LEVELS, LAST_MODIFIED})
        m_list->setColumnWidth(column, ListCtrlContentWidth(*m_list, column, true));
    m_list->setColumnWidth(DESCRIPTION, ListCtrlContentWidth(*m_list, DESCRIPTION, false));
    // Room for the name, size and date columns and a good part of the description, and a dozen rows.
    const int description = std::min(ListCtrlContentWidth(*m_list, DESCRIPTION, true), CharsWidth(m_list, 45));
    const int width = m_list->columnWidth(NAME) + m_list->columnWidth(FACTOR_LEVELS)
        + m_list->columnWidth(LAST_MODIFIED) + description + 2 * m_list->frameWidth()
        + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_list->setMinimumWidth(std::max(m_list->minimumWidth(), width));
    m_list->setMinimumHeight(
        m_list->header()->sizeHint().height() + VISIBLE_ROWS * m_list->fontMetrics().height() * 3 / 2);
    if (selected >= 0)
        SelectRow(selected);
    QApplication::restoreOverrideCursor();
    UpdateButtons();
    return filled;
}

void CRiskModelsDlg::SelectRow(int row)
{
    m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->EnsureVisible(row);
}

int CRiskModelsDlg::SelectedRow() const
{
    return m_list->GetNextSelectedItem();
}

QString CRiskModelsDlg::SelectedName() const
{
    const int row = SelectedRow();
    return row < 0 ? QString() : m_list->GetItemText(row, NAME);
}

QString CRiskModelsDlg::SelectedPath() const
{
    const QString name = SelectedName();
    return name.isEmpty() ? QString() : GetRiskSystemPath(name, m_libraryFolder);
}

void CRiskModelsDlg::SetItemFlags(int row, quintptr flags)
{
    m_list->SetItemData(row, flags);
    m_list->SetItemImage(row, ItemImage(flags));
}

void CRiskModelsDlg::UpdateButtons(int row)
{
    if (row < 0)
        row = SelectedRow();
    const bool hasItem = row >= 0;
    const quintptr flags = hasItem ? m_list->GetItemData(row) : 0;
    const QString readOnly = LoadResString(flags & ITEM_READ_ONLY ? IDS_RSS_CLEAR_READ_ONLY : IDS_RSS_SET_READ_ONLY);
    const QString lock = LoadResString(flags & ITEM_LOCKED ? IDS_RSS_UNLOCK : IDS_RSS_LOCK);
    if (m_readOnly->text() != readOnly)
        m_readOnly->setText(readOnly);
    if (m_lock->text() != lock)
        m_lock->setText(lock);
    m_setDefault->setEnabled(hasItem && !(flags & ITEM_DEFAULT));
    m_delete->setEnabled(hasItem && !(flags & ITEM_DEFAULT));
    m_lock->setEnabled(hasItem);
    m_readOnly->setEnabled(hasItem && !(flags & ITEM_LOCKED));
    m_edit->setEnabled(hasItem);
    m_spelling->setEnabled(hasItem);
}

void CRiskModelsDlg::MarkLibraryChanged()
{
    m_libraryChanged = true;
    GetLibraryCatalog().SetRiskSystemsStale();
}

void CRiskModelsDlg::OnSetDefault()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (PromptMessage(IDS_RSS_CONFIRM_SET_DEFAULT, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    if (!(m_list->GetItemData(row) & ITEM_DEFAULT)) {
        m_defaultFile = m_list->GetItemText(row, NAME) + u".rmd"_s;
        for (int k = 0; k < m_list->GetItemCount(); ++k) {
            const quintptr flags = m_list->GetItemData(k) & ~ITEM_DEFAULT;
            SetItemFlags(k, k == row ? flags | ITEM_DEFAULT : flags);
        }
    }
    m_list->setFocus();
    MarkLibraryChanged();
    UpdateButtons();
}

void CRiskModelsDlg::OnLock()
{
    const int row = SelectedRow();
    const QString path = SelectedPath();
    if (row < 0 || path.isEmpty())
        return;
    quintptr flags = m_list->GetItemData(row);
    if (!(flags & ITEM_LOCKED)) {
        CRSSLockDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString password = dialog.GetPassword();
        if (WriteLibraryFileSecurity(path, true, &password))
            SetItemFlags(row, flags | ITEM_READ_ONLY | ITEM_LOCKED);
    } else {
        QString stored;
        GetLibraryFilePassword(path, stored);
        CPasswordUnlockDlg dialog(CPasswordUnlockDlg::IDD_UNLOCK, stored, true, true, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const bool readOnly = !dialog.GetClearReadOnly();
        if (WriteLibraryFileSecurity(path, readOnly, nullptr)) {
            flags &= ~(ITEM_LOCKED | ITEM_READ_ONLY);
            SetItemFlags(row, readOnly ? flags | ITEM_READ_ONLY : flags);
        }
    }
    MarkLibraryChanged();
    UpdateButtons();
}

void CRiskModelsDlg::OnSetReadOnly()
{
    const int row = SelectedRow();
    const QString path = SelectedPath();
    if (row < 0 || path.isEmpty())
        return;
    const quintptr flags = m_list->GetItemData(row);
    if (flags & ITEM_LOCKED)
        return;
    const bool readOnly = !(flags & ITEM_READ_ONLY);
    if (WriteLibraryFileSecurity(path, readOnly, nullptr))
        SetItemFlags(row, readOnly ? flags | ITEM_READ_ONLY : flags & ~ITEM_READ_ONLY);
    MarkLibraryChanged();
    UpdateButtons();
}

void CRiskModelsDlg::OnCreate()
{
    CCreateRSSDlg dialog(this);
    dialog.m_templateName = SelectedName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!CreateRiskSystemFile(dialog.m_name, dialog.m_description, dialog.m_templateName)) {
        PromptMessage(IDS_RSS_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    if (dialog.m_makeDefault)
        m_defaultFile = dialog.m_name + u".rmd"_s;
    MarkLibraryChanged();
    FillList(false, dialog.m_name);
}

void CRiskModelsDlg::EditSelected(bool spelling)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const quintptr flags = m_list->GetItemData(row);
    if (flags & (ITEM_LOCKED | ITEM_READ_ONLY)) {
        PromptMessage(flags & ITEM_LOCKED ? IDS_RSS_PROTECTED_LOCKED : IDS_RSS_PROTECTED_READ_ONLY,
            PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    const QString name = m_list->GetItemText(row, NAME);
    QString savedName;
    if (GetRiskSystemEditor().EditLibrarySystem(this, m_libraryFolder, name, spelling, savedName)
        != IRiskSystemEditor::RESULT_SAVED)
        return;
    if (savedName.isEmpty())
        savedName = name;
    if ((flags & ITEM_DEFAULT) && savedName.compare(name, Qt::CaseInsensitive) != 0)
        m_defaultFile = savedName + u".rmd"_s;
    MarkLibraryChanged();
    FillList(false, savedName);
}

void CRiskModelsDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || (m_list->GetItemData(row) & ITEM_DEFAULT))
        return;
    if (PromptMessage(IDS_RSS_CONFIRM_DELETE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    if ((m_list->GetItemData(row) & ITEM_LOCKED)
        && PromptMessage(IDS_RSS_CONFIRM_DELETE_LOCKED, PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDYES)
        return;
    const QString path = SelectedPath();
    if (path.isEmpty() || !QFile::remove(path)) {
        PromptMessage(IDS_RSS_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    MarkLibraryChanged();
    m_list->DeleteItem(row);
    const int next = std::min(row, m_list->GetItemCount() - 1);
    if (next >= 0)
        SelectRow(next);
    UpdateButtons();
}

void CRiskModelsDlg::OnTransfer(int command)
{
    if (command != 0 && GetRiskLibraryTransfers().Run(this, command, SelectedName(), m_passwordCache)) {
        MarkLibraryChanged();
        FillList(false);
    }
}

void CRiskModelsDlg::OnClose()
{
    GetSettingsStore().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &m_defaultFile);
    GetRiskModelList().SetDefaultName(m_defaultFile);
    QDialog::accept();
}

void CRiskModelsDlg::accept()
{
    EditSelected(false);
}

void CRiskModelsDlg::reject()
{
    OnClose();
}

void CRiskModelsDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        MarkLibraryChanged();
        FillList(false);
        return;
    }
    // Enter edits, unless it presses the button in focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !qobject_cast<QPushButton *>(focusWidget())) {
        accept();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}
