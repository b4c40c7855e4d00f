/*
 * Runs the dialog that manages the checklist files of the library folder. FillList reads the
 * folder into rows, and each row carries a flag word from which its icon, the button states and
 * the handlers' decisions are worked out. The handlers write to disk first and then adjust the
 * rows or refill the list, so the list follows the files. WriteActiveFile has to run before a
 * refill, because FillList finds the active row by comparing file names with m_activeFile. Changes
 * that touch the active checklist also call SetReloadPending on the checklist in memory.
 * UpdateButtons settles what the lock and read-only buttons will do, and OnLock and OnSetReadOnly
 * take that choice from m_lockMode and m_setReadOnlyMode.
 */
#include "library/ui/DynamicChecklistsDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

#include "base/LanguageText.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryFileCreation.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/LibraryTransferDlgCommands.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/Profile.h"
#include "platform/shell/ShellOpen.h"
#include "ui/FolderDialog.h"
#include "ui/LibraryDialogParts.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECKLIST_IMAGE_LIST = 10;

constexpr unsigned IDS_CONFIRM_SET_ACTIVE = 402;
constexpr unsigned IDS_CONFIRM_DELETE = 403;
constexpr unsigned IDS_NOT_CREATED = 405;
constexpr unsigned IDS_NOT_RENAMED = 406;
constexpr unsigned IDS_NOT_DELETED = 407;
// 757 and 758 are the two captions of one button, as are 759 and 760; UpdateButtons swaps them
// with the state of the focused row.
constexpr unsigned IDS_LOCK = 757;
constexpr unsigned IDS_UNLOCK = 758;
constexpr unsigned IDS_SET_READ_ONLY = 759;
constexpr unsigned IDS_CLEAR_READ_ONLY = 760;
constexpr unsigned IDS_UNLOCK_MISMATCH = 763;
constexpr unsigned IDS_CONFIRM_DELETE_LOCKED = 956;
constexpr unsigned IDS_CONFIRM_DELETE_LOCKED_SEVERAL = 957;

// The order must match the column titles given to CLibraryFilesDlg in the constructor, since the
// values are used as column indexes.
enum Column
{
    NAME,
    LAST_MODIFIED,
    DESCRIPTION,
};

// The row flags together reach at most 1 + 2 + 4 = 7, so the cast to quint8 loses nothing.
int RowImage(quintptr flags)
{
    return GetLibraryFileImageFromFlags(quint8(flags));
}

} // namespace

CDynamicChecklistsDlg::CDynamicChecklistsDlg(QWidget *parent)
    : CLibraryFilesDlg(IDD,
        u"Dynamic Checklists"_s,
        {IDC_LIST,
            u"Checklists"_s,
            QAbstractItemView::ExtendedSelection,
            CHECKLIST_IMAGE_LIST,
            {u"Name"_s, u"Last Modified"_s, u"Description"_s}},
        u"Select the industry that is closest to your application."_s,
        IDC_INTRO,
        IDC_CLOSE,
        parent)
    , m_libraryFolder(GetLibraryFolder())
    , m_activeFile(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY))
    , m_setActive(MakeLibraryDialogButton(this, IDC_SET_ACTIVE, u"&Set Active"_s))
    , m_lock(MakeLibraryDialogButton(this, IDC_LOCK, LoadResString(IDS_LOCK)))
    , m_readOnly(MakeLibraryDialogButton(this, IDC_READ_ONLY, LoadResString(IDS_SET_READ_ONLY)))
    , m_create(MakeLibraryDialogButton(this, IDC_CREATE, u"Create &New..."_s))
    // "l" belongs to Delete and "p" to Properties.
    , m_spelling(MakeLibraryDialogButton(this, IDC_SPELLING, u"Spell&ing..."_s))
    , m_view(MakeLibraryDialogButton(this, IDC_VIEW, u"&View..."_s))
    , m_properties(MakeLibraryDialogButton(this, IDC_PROPERTIES, u"&Properties..."_s))
    , m_delete(MakeLibraryDialogButton(this, IDC_DELETE, u"De&lete"_s))
    , m_explorer(MakeLibraryDialogButton(this, IDC_EXPLORER, u"E&xplorer..."_s))
{
    // Opening the library folder is for those who know to hold Shift.
    m_explorer->hide();
    m_explorer->setEnabled(false);
    LayOutButtons({m_setActive, m_lock, m_readOnly, m_create, m_spelling, m_view, m_properties, m_delete, m_explorer});

    connect(m_setActive, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnSetActive);
    connect(m_lock, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnLock);
    connect(m_readOnly, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnSetReadOnly);
    connect(m_create, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnCreate);
    // Spelling and View share one handler; the argument only selects the mode in which the
    // checklist window opens.
    connect(m_spelling, &QPushButton::clicked, this, [this] { OnView(true); });
    connect(m_view, &QPushButton::clicked, this, [this] { OnView(false); });
    connect(m_properties, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnProperties);
    connect(m_delete, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnDelete);
    connect(m_explorer, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnExplorer);
    connect(m_close, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnCancel);
}

void CDynamicChecklistsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillList(true);
    // Asks for the keys held at this moment. keyboardModifiers() would give the state as of the
    // last event Qt received, which can be out of date while the dialog is opening.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        m_explorer->show();
        m_explorer->setEnabled(true);
    }
    UpdateButtons();
    m_list->setFocus();
}

// Rebuilds the list from disk. With selectActive the active checklist gets selected, otherwise the
// row called name, and with an empty name the row that was selected before. Returns false when a
// row could not be inserted; the rows added up to then stay.
bool CDynamicChecklistsDlg::FillList(bool selectActive, QString name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old selection has to be read before DeleteAllItems, and it is kept as a name because row
    // numbers can shift when files come or go.
    if (!selectActive && name.isEmpty())
        name = RowName(m_list->GetNextSelectedItem());
    m_list->DeleteAllItems();
    // A catalog of its own, made for each fill, so the result does not depend on the shared one
    // that MarkLibraryChanged marks as stale.
    CLibraryCatalog catalog(m_libraryFolder);
    std::vector<CChecklistFileEntry> entries;
    CChecklistFileEntry entry;
    // The loop has no step of its own: the call moves index on, and the last argument is true only
    // for the first call, while index is still -1.
    for (int index = -1; catalog.GetNextChecklist(index, entry, index == -1);)
        entries.push_back(entry);
    // Sorted before insertion, because rows are appended in this order and their numbers then
    // serve as handles for the flags and the selection.
    std::sort(
        entries.begin(), entries.end(), [](const auto &a, const auto &b) { return CompareText(a.name, b.name) < 0; });

    bool filled = true;
    int selected = -1;
    for (const CChecklistFileEntry &checklist : entries) {
        const bool active = checklist.fileName.compare(m_activeFile, Qt::CaseInsensitive) == 0;
        // A checklist that is active and locked but not read-only gets 1 | 4 = 5; one that is
        // read-only and locked gets 2 | 4 = 6.
        const quintptr flags =
            (active ? ROW_ACTIVE : 0) | (checklist.readOnly ? ROW_READ_ONLY : 0) | (checklist.locked ? ROW_LOCKED : 0);
        const int row = m_list->InsertItem(m_list->GetItemCount(), checklist.name, RowImage(flags));
        // Leaves the loop instead of returning, so that FinishFill runs and the wait cursor set
        // above is taken back.
        if (row < 0) {
            filled = false;
            break;
        }
        m_list->SetItemData(row, flags);
        m_list->SetItemText(row, LAST_MODIFIED, checklist.dateText);
        m_list->SetItemText(row, DESCRIPTION, checklist.description);
        // The first match wins. Without a match selected stays -1, and that is what FinishFill
        // receives.
        if (selected < 0 && (selectActive ? active : checklist.name.compare(name, Qt::CaseInsensitive) == 0))
            selected = row;
    }
    FinishFill(selected);
    QApplication::restoreOverrideCursor();
    UpdateButtons();
    return filled;
}

// The row that single-checklist commands work on: the focused one, or the selected one when
// nothing has the focus. It is negative when there is neither, so callers check it or go through
// RowName, which accepts a negative row.
int CDynamicChecklistsDlg::FocusedRow() const
{
    const int focused = m_list->GetFocusedItem();
    return focused >= 0 ? focused : m_list->GetNextSelectedItem();
}

QString CDynamicChecklistsDlg::RowName(int row) const
{
    return row < 0 ? QString() : m_list->GetItemText(row, NAME);
}

// An empty path stands for "no row"; handlers test for it before they touch a file.
QString CDynamicChecklistsDlg::RowPath(int row) const
{
    const QString name = RowName(row);
    return name.isEmpty() ? QString() : GetChecklistPath(name, m_libraryFolder);
}

// Flags and icon are set together so that a row never shows a state other than the one the
// handlers read from it.
void CDynamicChecklistsDlg::SetRowFlags(int row, quintptr flags)
{
    m_list->SetItemData(row, flags);
    m_list->SetItemImage(row, RowImage(flags));
}

// Works from two sources: the focused row decides the captions and modes, while the whole
// selection decides what is enabled. A negative row means the focused one. Call it after any
// change to flags or selection, or the modes that OnLock and OnSetReadOnly use go stale.
void CDynamicChecklistsDlg::UpdateButtons(int row)
{
    if (row < 0)
        row = FocusedRow();
    const bool hasRow = row >= 0;
    const quintptr flags = hasRow ? m_list->GetItemData(row) : 0;
    // Without a row the flags are 0, so both buttons fall back to their "set" and "lock" captions.
    m_setReadOnlyMode = !(flags & ROW_READ_ONLY);
    m_lockMode = !(flags & ROW_LOCKED);
    const QString readOnly = LoadResString(m_setReadOnlyMode ? IDS_SET_READ_ONLY : IDS_CLEAR_READ_ONLY);
    const QString lock = LoadResString(m_lockMode ? IDS_LOCK : IDS_UNLOCK);
    if (m_readOnly->text() != readOnly)
        m_readOnly->setText(readOnly);
    if (m_lock->text() != lock)
        m_lock->setText(lock);
    bool anyActive = false;
    bool anyLocked = false;
    const std::vector<int> selected = m_list->GetSelectedRows();
    for (const int k : selected) {
        anyActive = anyActive || (m_list->GetItemData(k) & ROW_ACTIVE);
        anyLocked = anyLocked || (m_list->GetItemData(k) & ROW_LOCKED);
    }
    // The focused row need not be part of the selection, so both are required here and both are
    // tested for the active and locked flags below.
    const bool any = hasRow && !selected.empty();
    m_setActive->setEnabled(any && !(flags & ROW_ACTIVE));
    m_delete->setEnabled(any && !(flags & ROW_ACTIVE) && !anyActive);
    // With the focus on a locked row the button unlocks, and a mixed selection is allowed. With
    // the focus on an unlocked row it locks, and one locked row in the selection is enough to
    // disable it, so that a lock already there is not written over with a new password.
    m_lock->setEnabled(any && ((flags & ROW_LOCKED) || !anyLocked));
    m_readOnly->setEnabled(any && !(flags & ROW_LOCKED) && !anyLocked);
    m_view->setEnabled(hasRow);
    m_spelling->setEnabled(hasRow);
    m_properties->setEnabled(hasRow);
}

// Tells both sides: the caller through IsLibraryChanged, and the shared catalog, which has to give
// up its list of checklists.
void CDynamicChecklistsDlg::MarkLibraryChanged()
{
    m_libraryChanged = true;
    GetLibraryCatalog().SetChecklistsStale();
}

void CDynamicChecklistsDlg::WriteActiveFile(const QString &file)
{
    // Made active here, it is the active one for this run too, whatever an analysis chose for the run.
    GetSettingsStore().SetValueForRunAndStore(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &file);
    // Read back instead of copied from file, so that FillList and GetActiveFileName work with the
    // value the settings store now gives.
    m_activeFile = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
}

void CDynamicChecklistsDlg::OnSetActive()
{
    if (ShowLibraryMessage(IDS_CONFIRM_SET_ACTIVE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    const int row = FocusedRow();
    if (row < 0 || (m_list->GetItemData(row) & ROW_ACTIVE))
        return;
    GetActiveChecklist().SetReloadPending();
    for (int k = 0; k < m_list->GetItemCount(); ++k) {
        // Every row is rewritten, so exactly one keeps the mark: a formerly active read-only row
        // goes from 3 to 2, and a chosen plain row from 0 to 1.
        const quintptr flags = m_list->GetItemData(k) & ~ROW_ACTIVE;
        SetRowFlags(k, k == row ? flags | ROW_ACTIVE : flags);
    }
    WriteActiveFile(RowName(row) + u".qvd"_s);
    // The focus leaves the button before UpdateButtons disables it for the row that is now active.
    m_list->setFocus();
    MarkLibraryChanged();
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnDelete()
{
    std::vector<int> rows = m_list->GetSelectedRows();
    if (rows.empty())
        return;
    if (ShowLibraryMessage(IDS_CONFIRM_DELETE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    // Locked checklists need a second confirmation. Its wording follows the number of selected
    // rows, not of locked ones: three rows with one locked among them give message 957.
    const auto locked =
        std::count_if(rows.begin(), rows.end(), [this](int row) { return m_list->GetItemData(row) & ROW_LOCKED; });
    if (locked > 0
        && ShowLibraryMessage(rows.size() == 1 ? IDS_CONFIRM_DELETE_LOCKED : IDS_CONFIRM_DELETE_LOCKED_SEVERAL,
               PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDYES)
        return;
    // Taken before the rows disappear; SelectAfterDelete needs the old position to choose the next
    // selection.
    const int focused = FocusedRow();
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        if (m_list->GetItemData(row) & ROW_ACTIVE)
            continue;
        const QString path = RowPath(row);
        // A read-only file can refuse to be removed, so the attribute is cleared first.
        if (!path.isEmpty())
            ClearReadOnlyAttribute(path);
        if (path.isEmpty() || !QFile::remove(path)) {
            // The rows of files already deleted stay until the list is refreshed (F5).
            ShowLibraryMessage(IDS_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return;
        }
        // Marked after each file, so that a failure on the third file still reports the two
        // already deleted.
        MarkLibraryChanged();
    }
    // From the last row to the first: with rows 2 and 5 selected, deleting 2 first would turn row
    // 5 into row 4 and the wrong one would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_list->DeleteItem(*it);
    SelectAfterDelete(focused);
}

void CDynamicChecklistsDlg::OnCreate()
{
    CCreateChecklistDlg dialog(this);
    // The focused checklist is offered as the source to copy from; without a row the name is
    // empty.
    dialog.m_source = RowName(FocusedRow());
    dialog.m_seed = {true, true, true, true, true};
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!CreateChecklistFile(dialog.m_name, dialog.m_description, dialog.m_source, dialog.m_seed)) {
        ShowLibraryMessage(IDS_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    // The new active file is stored before FillList, which would otherwise put the active mark on
    // the old one.
    if (dialog.m_makeActive) {
        GetActiveChecklist().SetReloadPending();
        WriteActiveFile(dialog.m_name + u".qvd"_s);
    }
    MarkLibraryChanged();
    FillList(false, dialog.m_name);
}

// Applies the dialog in a fixed order: security under the old path, then the new name, then the
// description under whichever path is now valid. The list is refilled at the end with the new name
// selected.
void CDynamicChecklistsDlg::OnProperties()
{
    const int row = FocusedRow();
    const QString path = RowPath(row);
    if (path.isEmpty())
        return;
    const quintptr flags = m_list->GetItemData(row);
    const SLibraryFileSecurity security = ReadLibraryFileSecurity(path);
    CChecklistPropertiesDlg dialog(this);
    dialog.m_folder = m_libraryFolder;
    dialog.m_originalName = RowName(row);
    dialog.m_name = dialog.m_originalName;
    dialog.m_description = m_list->GetItemText(row, DESCRIPTION);
    dialog.m_readOnly = security.readOnly;
    dialog.m_locked = security.locked;
    dialog.m_password = security.password;
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Security is written only when something differs. A password that differs only in case counts
    // as unchanged, the same comparison OnLock uses.
    if (dialog.m_readOnly != security.readOnly || dialog.m_locked != security.locked
        || dialog.m_password.compare(security.password, Qt::CaseInsensitive) != 0) {
        const QString *password = dialog.m_locked ? &dialog.m_password : nullptr;
        // A locked file is written as read-only too, whatever the read-only box says, which
        // matches the flags OnLock sets.
        if (WriteLibraryFileSecurity(path, dialog.m_readOnly || dialog.m_locked, password) && (flags & ROW_ACTIVE))
            GetActiveChecklist().SetReloadPending();
    }
    QString current = path;
    if (dialog.m_name != dialog.m_originalName) {
        // A change of case alone renames the file too.
        const QString renamed = QFileInfo(path).absolutePath() + u'/' + dialog.m_name + u".qvd"_s;
        if (!IsSafeLibraryFileName(dialog.m_name + u".qvd"_s) || !QFile::rename(path, renamed)) {
            ShowLibraryMessage(IDS_NOT_RENAMED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return;
        }
        current = renamed;
        // The checklist in memory saves to the file it was read from: it moves with the file, so that
        // its unsaved entries never make a new file under the old name.
        GetActiveChecklist().FollowRenamedFile(path, renamed);
        // The settings store knows the active checklist by file name, so a rename has to be stored
        // as well or no row would match it after the refill.
        if (flags & ROW_ACTIVE) {
            GetActiveChecklist().SetReloadPending();
            WriteActiveFile(dialog.m_name + u".qvd"_s);
        }
    }
    WriteProfileString(current, u"General"_s, u"Description"_s, dialog.m_description);
    MarkLibraryChanged();
    FillList(false, dialog.m_name);
}

// Locks or unlocks the selected rows with one password entered once. Rows whose file could not be
// written keep their old flags, and the others are updated in place without a refill.
void CDynamicChecklistsDlg::OnLock()
{
    const std::vector<int> rows = m_list->GetSelectedRows();
    if (rows.empty())
        return;
    QString password;
    bool clearReadOnly = false;
    // Copied once, so that the whole run goes in the direction the button showed when it was
    // clicked.
    const bool lock = m_lockMode;
    if (lock) {
        CLockChecklistDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.GetPassword();
    } else {
        // One file has one stored password, which is handed to the dialog. Several files may have
        // different ones, so expected stays unset and the loop compares each file's own.
        std::optional<QString> expected;
        if (rows.size() < 2) {
            QString stored;
            GetLibraryFilePassword(RowPath(rows.front()), stored);
            expected = stored;
        }
        CChecklistUnlockDlg dialog(CChecklistUnlockDlg::IDD, expected, false, true, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.GetPassword();
        clearReadOnly = dialog.GetClearReadOnly();
    }
    int mismatches = 0;
    for (const int row : rows) {
        const QString path = RowPath(row);
        quintptr flags = m_list->GetItemData(row);
        bool written = false;
        if (lock) {
            written = WriteLibraryFileSecurity(path, true, &password);
            flags |= ROW_READ_ONLY | ROW_LOCKED;
        } else {
            QString stored;
            if (rows.size() > 1 && GetLibraryFilePassword(path, stored)
                && stored.compare(password, Qt::CaseInsensitive) != 0) {
                // Counted and reported once after the loop, so that one differing file neither
                // stops the others nor brings up a message each time.
                ++mismatches;
                continue;
            }
            const bool readOnly = (flags & ROW_READ_ONLY) && !clearReadOnly;
            written = WriteLibraryFileSecurity(path, readOnly, nullptr);
            // An active, locked, read-only row has 7. Unlocking gives 3 when read-only is kept and
            // 1 when the user chose to clear it.
            flags = (flags & ~(ROW_LOCKED | ROW_READ_ONLY)) | (readOnly ? ROW_READ_ONLY : 0);
        }
        if (!written)
            continue;
        SetRowFlags(row, flags);
        if (flags & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
    }
    if (mismatches > 0)
        ShowLibraryMessage(IDS_UNLOCK_MISMATCH, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    MarkLibraryChanged();
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnSetReadOnly()
{
    const bool readOnly = m_setReadOnlyMode;
    for (const int row : m_list->GetSelectedRows()) {
        quintptr flags = m_list->GetItemData(row);
        // Locked rows are passed over: a null password is also what OnLock writes to unlock, so
        // writing here would take their lock away.
        if ((flags & ROW_LOCKED) || !WriteLibraryFileSecurity(RowPath(row), readOnly, nullptr))
            continue;
        flags = readOnly ? flags | ROW_READ_ONLY : flags & ~ROW_READ_ONLY;
        SetRowFlags(row, flags);
        if (flags & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
    }
    MarkLibraryChanged();
    UpdateButtons();
}

// Works on a copy loaded from the file, not on the active checklist in memory. That is why changes
// to the active one need a reload.
void CDynamicChecklistsDlg::OnView(bool spelling)
{
    const int row = FocusedRow();
    const QString path = RowPath(row);
    if (path.isEmpty())
        return;
    CDynamicChecklist checklist;
    checklist.Load(3, path);
    CViewChecklistDlg dialog(
        checklist, RowName(row), spelling ? CViewChecklistDlg::SPELLING_AT_ONCE : CViewChecklistDlg::NORMAL, this);
    dialog.exec();
    if (dialog.IsChanged()) {
        // The flag is read before FillList, after which row may belong to another checklist.
        if (m_list->GetItemData(row) & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
        MarkLibraryChanged();
        // completeBaseName drops only the last suffix: "Press 2.1.qvd" gives "Press 2.1", where
        // baseName would give "Press 2" and the row would not be found.
        FillList(false, QFileInfo(checklist.GetFilePath()).completeBaseName());
    }
}

// Reached only when Shift was held as the dialog opened, since the button is otherwise hidden and
// disabled.
void CDynamicChecklistsDlg::OnExplorer()
{
    GetShellOpener().Open(m_libraryFolder, [](const QString &) { return true; });
}

// Command 0 means that nothing was chosen. The password cache is passed along so that it lasts
// from one command to the next.
void CDynamicChecklistsDlg::OnLibraryCommand(int command)
{
    if (command == 0)
        return;
    const SLibraryCommandResult result = RunLibraryCommand(this, command, true, m_passwordCache);
    if (!result.libraryChanged)
        return;
    MarkLibraryChanged();
    // When the command asks for a checklist reload the active row is selected; otherwise the
    // selection stays on the same name.
    FillList(result.reloadChecklist);
}

// The base version is not called, so accepting does not close the dialog; the Close button goes
// through OnCancel instead.
void CDynamicChecklistsDlg::accept()
{
    OnProperties();
}

// Picks up changes made to the folder from outside and keeps the selection by name.
void CDynamicChecklistsDlg::OnRefresh()
{
    FillList(false);
}
