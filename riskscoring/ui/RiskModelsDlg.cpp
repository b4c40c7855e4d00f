/*
 * Manages the scoring system files of the local library from one list, whose rows carry their
 * state as flag bits in the item data. FillList builds the rows from the folder and the button
 * handlers act on the selected one; some then patch its flags or remove it, while creating,
 * editing and transfers refill the list. Changes go through MarkLibraryChanged so that the caller
 * and the shared catalog learn of them. The chosen default lives in m_defaultFile until OnClose
 * stores it, and both Close and Escape end there.
 */
#include "riskscoring/ui/RiskModelsDlg.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

#include "base/LanguageText.h"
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
#include "ui/LibraryDialogParts.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int LIBRARY_IMAGE_LIST = 11;

// The values are list column indexes and must keep the order of the headings passed in the
// constructor.
enum Column
{
    NAME,
    FACTOR_LEVELS,
    LAST_MODIFIED,
    DESCRIPTION,
};

// Picks the row's picture from its flags alone, so any change of flags has to set the picture
// again; SetItemFlags does both.
int ItemImage(quintptr flags)
{
    return GetLibraryItemImage(flags & CRiskModelsDlg::ITEM_DEFAULT,
        false,
        flags & CRiskModelsDlg::ITEM_READ_ONLY,
        flags & CRiskModelsDlg::ITEM_LOCKED);
}

} // namespace

CRiskModelsDlg::CRiskModelsDlg(QWidget *parent)
    : CLibraryFilesDlg(IDD,
        u"Risk Scoring Systems"_s,
        {IDC_LIST,
            u"RiskSystems"_s,
            QAbstractItemView::SingleSelection,
            LIBRARY_IMAGE_LIST,
            {u"Name"_s, u"Factor Levels"_s, u"Last Modified"_s, u"Description"_s}},
        u"The risk scoring systems of your library. New analyses use the default risk scoring system; a "
        "read-only or locked system cannot be edited."_s,
        0,
        IDC_CLOSE,
        parent)
    , m_libraryFolder(GetRiskLibraryFolders().GetLibraryFolder())
    , m_defaultFile(GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL))
    , m_passwordCache(SharedLibPasswordPlaceholder())
    , m_setDefault(MakeLibraryDialogButton(this, IDC_SET_DEFAULT, u"&Set Default"_s))
    , m_lock(MakeLibraryDialogButton(this, IDC_LOCK, LoadResString(IDS_RSS_LOCK)))
    , m_readOnly(MakeLibraryDialogButton(this, IDC_READ_ONLY, LoadResString(IDS_RSS_SET_READ_ONLY)))
    , m_create(MakeLibraryDialogButton(this, IDC_CREATE, u"Create &New..."_s))
    // "Spelling" takes "p", as the editor's own button does: "l" belongs to Delete.
    , m_spelling(MakeLibraryDialogButton(this, IDC_SPELLING, u"S&pelling..."_s))
    , m_edit(MakeLibraryDialogButton(this, IDC_EDIT, u"&Edit..."_s))
    , m_delete(MakeLibraryDialogButton(this, IDC_DELETE, u"De&lete"_s))
{
    LayOutButtons({m_setDefault, m_lock, m_readOnly, m_create, m_spelling, m_edit, m_delete});

    connect(m_setDefault, &QPushButton::clicked, this, &CRiskModelsDlg::OnSetDefault);
    connect(m_lock, &QPushButton::clicked, this, &CRiskModelsDlg::OnLock);
    connect(m_readOnly, &QPushButton::clicked, this, &CRiskModelsDlg::OnSetReadOnly);
    connect(m_create, &QPushButton::clicked, this, &CRiskModelsDlg::OnCreate);
    connect(m_spelling, &QPushButton::clicked, this, [this] { EditSelected(true); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditSelected(false); });
    connect(m_delete, &QPushButton::clicked, this, &CRiskModelsDlg::OnDelete);
    connect(m_close, &QPushButton::clicked, this, &CRiskModelsDlg::OnClose);
}

void CRiskModelsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillList(true);
    UpdateButtons();
    m_list->setFocus();
}

bool CRiskModelsDlg::FillList(bool selectDefault, QString name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The selected name must be read before the rows are deleted, because the selection goes with
    // them.
    if (!selectDefault && name.isEmpty())
        name = SelectedName();
    m_list->DeleteAllItems();
    CLibraryCatalog catalog(m_libraryFolder);
    std::vector<CRiskSystemFileEntry> entries;
    CRiskSystemFileEntry entry;
    // The loop has no step of its own and relies on the catalog call to move index on; the last
    // argument is true only while index is still -1, which is how the walk starts.
    for (int index = -1; catalog.GetNextRiskSystem(index, entry, index == -1);)
        entries.push_back(entry);
    std::sort(
        entries.begin(), entries.end(), [](const auto &a, const auto &b) { return CompareText(a.name, b.name) < 0; });

    bool filled = true;
    int selected = -1;
    for (const CRiskSystemFileEntry &system : entries) {
        // m_defaultFile holds a file name with ".rmd", so it is matched against the file name and
        // not the displayed name. Case is ignored here as in the name match below.
        const bool isDefault = system.fileName.compare(m_defaultFile, Qt::CaseInsensitive) == 0;
        // The bits add up: a default system that is locked and read-only gets 1 | 2 | 4 = 7.
        const quintptr flags =
            (isDefault ? ITEM_DEFAULT : 0) | (system.readOnly ? ITEM_READ_ONLY : 0) | (system.locked ? ITEM_LOCKED : 0);
        const int row = m_list->InsertItem(m_list->GetItemCount(), system.name, ItemImage(flags));
        if (row < 0) {
            filled = false;
            // Leaving the loop instead of returning matters: the wait cursor still has to be
            // restored and the buttons updated for the rows that did get in.
            break;
        }
        m_list->SetItemData(row, flags);
        m_list->SetItemText(row, FACTOR_LEVELS, system.dimensions);
        m_list->SetItemText(row, LAST_MODIFIED, system.dateText);
        m_list->SetItemText(row, DESCRIPTION, system.description);
        if (selectDefault ? isDefault : system.name.compare(name, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    // selected is still -1 when no row matched, for example when the default file is not in the
    // folder.
    FinishFill(selected);
    QApplication::restoreOverrideCursor();
    UpdateButtons();
    return filled;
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
    // Without a row the flags count as 0, so the captions fall back to the "lock" and "set
    // read-only" wording while all seven buttons are disabled.
    const quintptr flags = hasItem ? m_list->GetItemData(row) : 0;
    const QString readOnly = LoadResString(flags & ITEM_READ_ONLY ? IDS_RSS_CLEAR_READ_ONLY : IDS_RSS_SET_READ_ONLY);
    const QString lock = LoadResString(flags & ITEM_LOCKED ? IDS_RSS_UNLOCK : IDS_RSS_LOCK);
    if (m_readOnly->text() != readOnly)
        m_readOnly->setText(readOnly);
    if (m_lock->text() != lock)
        m_lock->setText(lock);
    // The default system can be neither chosen again nor deleted. A locked system keeps its
    // read-only button disabled, as only unlocking may change that mark: flags 6 (read-only and
    // locked) leave Delete and Lock enabled but not Read-Only.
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
    // FillList reads through a catalog of its own, so the shared catalog would keep its old view
    // of the folder unless told here.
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
        // Only the choice in memory changes here; OnClose writes it to the settings.
        m_defaultFile = m_list->GetItemText(row, NAME) + u".rmd"_s;
        for (int k = 0; k < m_list->GetItemCount(); ++k) {
            // The bit is cleared on every row and set again on the chosen one, which leaves
            // exactly one default in the list.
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
        // A password makes the file locked, and locking brings the read-only mark with it. The row
        // is changed only if the write succeeds, so the list keeps matching the file.
        if (WriteLibraryFileSecurity(path, true, &password))
            SetItemFlags(row, flags | ITEM_READ_ONLY | ITEM_LOCKED);
    } else {
        QString stored;
        GetLibraryFilePassword(path, stored);
        CPasswordUnlockDlg dialog(CPasswordUnlockDlg::IDD_UNLOCK, stored, true, true, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Unlocking need not make the system editable: the dialog lets the user keep the read-only
        // mark, and the null password in the write below removes the lock.
        const bool readOnly = !dialog.GetClearReadOnly();
        if (WriteLibraryFileSecurity(path, readOnly, nullptr)) {
            // Both bits are dropped and read-only is put back if it was kept: 7 becomes 1, then 3
            // for a default system that stays read-only.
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
    // This check protects the lock as well, since the write below passes a null password, the same
    // call that unlocks a file in OnLock.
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
    // The selected system is offered as the template; the dialog may hand back another one.
    dialog.m_templateName = SelectedName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!CreateRiskSystemFile(dialog.m_name, dialog.m_description, dialog.m_templateName)) {
        PromptMessage(IDS_RSS_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    // This has to precede FillList, which marks the default row by comparing with m_defaultFile.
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
    // Protected systems are refused with a message here because UpdateButtons leaves Edit and
    // Spelling enabled for them, and Enter arrives here without any button.
    if (flags & (ITEM_LOCKED | ITEM_READ_ONLY)) {
        PromptTitledMessage(IDS_RSS_PROTECTED_CAPTION,
            flags & ITEM_LOCKED ? IDS_RSS_PROTECTED_LOCKED : IDS_RSS_PROTECTED_READ_ONLY,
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
    // If the default system comes back under another name, the default follows it. A change of
    // case alone needs nothing, as FillList compares without regard to case.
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
    // A locked system takes a second confirmation; one that is merely read-only does not.
    if ((m_list->GetItemData(row) & ITEM_LOCKED)
        && PromptMessage(IDS_RSS_CONFIRM_DELETE_LOCKED, PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDYES)
        return;
    // The path comes from the selected row, so it is needed before the row is deleted. The row
    // goes only once the file has been removed.
    const QString path = SelectedPath();
    if (path.isEmpty() || !QFile::remove(path)) {
        PromptMessage(IDS_RSS_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    MarkLibraryChanged();
    m_list->DeleteItem(row);
    SelectAfterDelete(row);
}

void CRiskModelsDlg::OnLibraryCommand(int command)
{
    // Command 0 does nothing. The refill passes no name, so the selected system is selected again
    // if it is still in the folder.
    if (command != 0 && GetRiskLibraryTransfers().Run(this, command, SelectedName(), m_passwordCache)) {
        MarkLibraryChanged();
        FillList(false);
    }
}

void CRiskModelsDlg::OnClose()
{
    GetSettingsStore().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &m_defaultFile);
    GetRiskModelList().SetDefaultName(m_defaultFile);
    // The base class is named on purpose: this class's own accept() opens the editor, so an
    // unqualified call would edit the selected system instead of closing.
    QDialog::accept();
}

void CRiskModelsDlg::accept()
{
    EditSelected(false);
}

void CRiskModelsDlg::reject()
{
    // Escape does not discard the chosen default; it is stored just as with Close.
    OnClose();
}

void CRiskModelsDlg::OnRefresh()
{
    MarkLibraryChanged();
    FillList(false);
}
