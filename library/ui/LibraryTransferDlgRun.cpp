// The transfer dialog's runs and the changes it makes to the files of its lists.

#include "library/ui/LibraryTransferDlg.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/LibraryTransfer.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/LibraryTransferDlgTab.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/RegularFile.h"
#include "ui/EmptyTextListCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CONFIRM_DELETE_CHECKLISTS = 403;
constexpr unsigned IDS_CONFIRM_DELETE_RISK_SYSTEMS = 418;
constexpr unsigned IDS_LOCK = 757;
constexpr unsigned IDS_UNLOCK = 758;
constexpr unsigned IDS_SET_READ_ONLY = 759;
constexpr unsigned IDS_CLEAR_READ_ONLY = 760;
constexpr unsigned IDS_UNLOCK_MISMATCH = 763;
constexpr unsigned IDS_DONE = 789;
constexpr unsigned IDS_WITH_ERRORS = 791;
constexpr unsigned IDS_CHECKLIST_NOT_DELETED = 781;
constexpr unsigned IDS_RISK_SYSTEM_NOT_DELETED = 782;
constexpr unsigned IDS_NO_BACKUP_FOLDERS = 808;
constexpr unsigned IDS_NOTHING_TO_DELETE = 929;
constexpr unsigned IDS_CONFIRM_DELETE_LOCAL = 928;
constexpr unsigned IDS_NOT_LOCKED = 950;
constexpr unsigned IDS_NOT_UNLOCKED = 951;
constexpr unsigned IDS_READ_ONLY_NOT_CHANGED = 952;
constexpr unsigned IDS_NOT_LOADED = 953;

// The admin password reasons of the shared library.
constexpr int REASON_DELETE = 3;
constexpr int REASON_LOCK = 4;
constexpr int REASON_READ_ONLY = 5;

constexpr unsigned MB_WARNING = PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING;

} // namespace

// Turns the checked names and the page's choices into a request, has PlanLibraryTransfer answer it
// with a refusal or a confirmation text, and starts the transfer only after the user says Yes.
// Each early return leaves m_completed as it was.
void CLibraryTransferDlg::OnRun()
{
    const QStringList checklists = CheckedNames(*m_checklists);
    const QStringList riskSystems = CheckedNames(*m_risks);
    if (m_operation == LibraryTransferOp::DELETE_LOCAL_ONLY) {
        RunDeleteLocalOnly(checklists, riskSystems);
        return;
    }
    SLibraryTransferRequest request;
    request.operation = m_operation;
    request.checklists = checklists;
    request.riskSystems = riskSystems;
    // The backup controls are null where the template has no backup area, so the pointer is tested
    // first. The edit field is read only when a new folder is chosen; otherwise the name comes
    // from the list of existing folders.
    request.newBackupFolder = m_newBackup && m_newBackup->isChecked();
    request.backupName = request.newBackupFolder ? m_backupName->text() : ChosenBackupFolder();
    request.fromProgramLibrary = IsProgramLibraryChosen();
    request.exportFolder = m_exportFolder;
    const SLibraryTransferFolders folders{
        GetLibraryFolder(), GetLibraryBackupFolder(), GetProgramLibraryFolder(), m_sharedFolder};
    const SLibraryTransferPlan plan = PlanLibraryTransfer(folders, request);
    // This refusal is a question: Yes switches the page to a new backup and puts the cursor in the
    // name field. Nothing runs yet, so the user has to start the run again after typing a name.
    if (plan.refusal == IDS_NO_BACKUP_FOLDERS) {
        if (ShowLibraryMessage(plan.refusal, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
            == PromptButtons::IDYES) {
            m_newBackup->setChecked(true);
            UpdateControls();
            m_backupName->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (plan.refusal != 0) {
        ShowLibraryMessage(plan.refusal, MB_WARNING);
        if (plan.focus == SLibraryTransferPlan::BACKUP_NAME && m_backupName) {
            m_backupName->selectAll();
            m_backupName->setFocus(Qt::OtherFocusReason);
        } else if (plan.focus == SLibraryTransferPlan::EXPORT_FOLDER && m_exportEdit) {
            m_exportEdit->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (ShowLibraryMessage(plan.confirmation, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    unsigned result = 0;
    {
        // The inner scope destroys the progress object before the dialog is enabled again and the
        // outcome is shown.
        CLibraryCopyUi ui(this);
        result = RunLibraryTransfer(plan, request, &ui);
    }
    setEnabled(true);
    // Only an upload adds its copied files here. The changes a download dialog makes to the shared
    // library are counted in OnDeleteItems and WriteSecurity instead.
    if (m_operation == LibraryTransferOp::UPLOAD)
        m_sharedChanges += LibraryCopyResult::Copied(result);
    ShowLibraryMessage(GetTransferOutcome(result), PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    // Counts runs, not files, and does so whatever the result says: two runs of ten files each
    // give 2.
    ++m_completed;
    if (m_operation == LibraryTransferOp::BACKUP && request.newBackupFolder)
        FillBackupFolders();
    LoadLists();
}

// Deletes the checked local files after dropping those in active use. The lists are taken by
// value, so shortening them leaves the caller's copies alone.
void CLibraryTransferDlg::RunDeleteLocalOnly(QStringList checklists, QStringList riskSystems)
{
    ExcludeActiveLibraryFiles(
        checklists, riskSystems, m_activeChecklist, m_defaultRiskSystem, [this](unsigned message, const QString &name) {
            // Message 935 concerns a checklist, any other one a risk scoring system. The row is
            // unchecked before the message appears, so the list already matches what will still be
            // deleted.
            STab &tab = message == 935 ? *m_checklists : *m_risks;
            for (int row = 0; row < tab.list->GetItemCount(); ++row) {
                if (tab.list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
                    tab.list->SetCheck(row, CHECK_UNCHECKED);
            }
            ShowLibraryMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION, {name});
        });
    // Reached both when nothing was checked and when every checked name was excluded above.
    if (checklists.isEmpty() && riskSystems.isEmpty()) {
        ShowLibraryMessage(IDS_NOTHING_TO_DELETE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    if (ShowLibraryMessage(IDS_CONFIRM_DELETE_LOCAL, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    const int deleted = DeleteLibraryFiles(m_catalog.GetFolder(),
        checklists,
        riskSystems,
        &m_catalog,
        [](unsigned message, const QString &name, const QString &reason) {
            ShowLibraryMessage(message, MB_WARNING, {name, reason});
        });
    // m_catalog belongs to this dialog alone; other lists read the catalog behind
    // GetLibraryCatalog, which must be told separately that its contents are out of date.
    GetLibraryCatalog().SetChecklistsStale();
    GetLibraryCatalog().SetRiskSystemsStale();
    FillList(*m_checklists);
    FillList(*m_risks);
    UpdateControls();
    // One deleted file is enough for the "done" text, since each failure has already had its own
    // warning. With three files checked and one failing, the user sees that warning and then
    // IDS_DONE; IDS_WITH_ERRORS appears only when none was deleted.
    ShowLibraryMessage(
        deleted > 0 ? IDS_DONE : IDS_WITH_ERRORS, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    ++m_completed;
}

// Works on the selected rows, not on the check marks that OnRun uses, and deletes from whichever
// folder the lists currently show.
void CLibraryTransferDlg::OnDeleteItems(STab &tab)
{
    std::vector<int> rows = tab.list->GetSelectedRows();
    if (rows.empty())
        return;
    if (ShowLibraryMessage(tab.checklists ? IDS_CONFIRM_DELETE_CHECKLISTS : IDS_CONFIRM_DELETE_RISK_SYSTEMS,
            PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    // In a download the lists show the shared library, so the administrative password is needed as
    // well. A callback that was not set counts as a refusal.
    if (m_operation == LibraryTransferOp::DOWNLOAD && !(m_adminCheck && m_adminCheck(REASON_DELETE)))
        return;
    std::sort(rows.begin(), rows.end());
    const QString folder = FolderOfLists();
    std::vector<int> deleted;
    // One call per file tells which rows succeeded; a row whose file could not be deleted stays in
    // the list.
    for (const int row : rows) {
        const QString name = tab.list->GetItemText(row, 0);
        const QStringList none;
        const int count = DeleteLibraryFiles(folder,
            tab.checklists ? QStringList{name} : none,
            tab.checklists ? none : QStringList{name},
            nullptr,
            [](unsigned message, const QString &file, const QString &reason) {
                ShowLibraryMessage(message, MB_WARNING, {file, reason});
            });
        if (count > 0)
            deleted.push_back(row);
    }
    // Rows go from the bottom up because each removal shifts the rows below it. With rows 2 and 4,
    // removing 4 first leaves index 2 valid, while removing 2 first would move the old row 4 to
    // index 3.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
        tab.list->DeleteItem(*it);
    if (m_operation == LibraryTransferOp::DOWNLOAD)
        m_sharedChanges += int(deleted.size());
    if (!deleted.empty()) {
        // Selects the row that moved into the first gap, or the last row if the gap was at the
        // end: deleting rows 3 and 4 of five leaves three, so min(3, 2) picks row 2. An emptied
        // list gives -1 and no selection.
        const int next = std::min(deleted.front(), tab.list->GetItemCount() - 1);
        if (next >= 0) {
            tab.list->clearSelection();
            tab.list->SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        m_catalog.SetChecklistsStale();
        m_catalog.SetRiskSystemsStale();
    }
    UpdateControls();
}

// The focused row decides what the two buttons say and do, while the whole selection decides
// whether they are enabled. OnLock and OnSetReadOnly later act on the modes stored here, so this
// must run after each change of focus, selection or flags.
void CLibraryTransferDlg::UpdateLockButtons()
{
    STab &tab = *m_checklists;
    if (!tab.lock)
        return;
    const int focused = tab.list->GetFocusedItem();
    // Without a focused row the flags are 0, which gives the "lock" and "set read-only" captions.
    const quintptr flags = focused >= 0 ? tab.list->GetItemData(focused) : 0;
    m_lockMode = !(flags & ITEM_LOCKED);
    m_setReadOnlyMode = !(flags & ITEM_READ_ONLY);
    tab.lock->setText(LoadResString(m_lockMode ? IDS_LOCK : IDS_UNLOCK));
    tab.readOnly->setText(LoadResString(m_setReadOnlyMode ? IDS_SET_READ_ONLY : IDS_CLEAR_READ_ONLY));
    bool anyLocked = false;
    const std::vector<int> rows = tab.list->GetSelectedRows();
    for (const int row : rows)
        anyLocked = anyLocked || (tab.list->GetItemData(row) & ITEM_LOCKED);
    const bool usable = tab.mode == 2 && !rows.empty();
    // Unlocking accepts a mixed selection, but locking is refused as soon as one selected row is
    // locked, so that its existing password is not replaced.
    tab.lock->setEnabled(usable && ((flags & ITEM_LOCKED) || !anyLocked));
    // A read-only change is written without a password, which would also remove a lock; locked
    // rows therefore disable the button.
    tab.readOnly->setEnabled(usable && !(flags & ITEM_LOCKED) && !anyLocked);
    // This can only switch the delete button off. Its basic state has to be set before this method
    // is called, or it would stay disabled.
    if (tab.remove)
        tab.remove->setEnabled(tab.remove->isEnabled() && !(flags & ITEM_LOCKED) && !anyLocked);
}

// Writes the file first and updates the row only on success, so the list keeps matching the disk.
// A null password means unlocked. On failure it shows the given message itself, and the callers
// then stop their loop.
bool CLibraryTransferDlg::WriteSecurity(int row, bool readOnly, const QString *password, unsigned failure)
{
    CEmptyTextListCtrl *list = m_checklists->list;
    const QString name = list->GetItemText(row, 0);
    QString reason;
    if (!WriteLibraryFileSecurity(GetChecklistPath(name, FolderOfLists()), readOnly, password, &reason)) {
        ShowLibraryMessage(failure, MB_WARNING, {name, reason});
        return false;
    }
    // Replaces just the two security bits and keeps the others: an active, locked row (1 + 4 = 5)
    // written as read-only without a password becomes 1, then 3.
    quintptr flags = list->GetItemData(row) & ~(ITEM_READ_ONLY | ITEM_LOCKED);
    flags |= (readOnly ? ITEM_READ_ONLY : 0) | (password ? ITEM_LOCKED : 0);
    list->SetItemData(row, flags);
    list->SetItemImage(row, GetLibraryFileImageFromFlags(quint8(flags)));
    ++m_sharedChanges;
    return true;
}

void CLibraryTransferDlg::OnLock()
{
    const std::vector<int> rows = m_checklists->list->GetSelectedRows();
    if (rows.empty() || !(m_adminCheck && m_adminCheck(REASON_LOCK)))
        return;
    if (m_lockMode) {
        CLockChecklistDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString password = dialog.GetPassword();
        // Locking also makes each file read-only. A failure ends the loop, but the rows already
        // written stay locked.
        for (const int row : rows) {
            if (!WriteSecurity(row, true, &password, IDS_NOT_LOCKED))
                break;
        }
        UpdateControls();
        return;
    }
    std::optional<QString> expected;
    // A single checklist's password is handed to the dialog to check against. With several rows
    // there is no single expected value, so the entered password is compared row by row below.
    if (rows.size() == 1) {
        QString stored;
        GetLibraryFilePassword(
            GetChecklistPath(m_checklists->list->GetItemText(rows.front(), 0), FolderOfLists()), stored);
        expected = stored;
    }
    CChecklistUnlockDlg dialog(CChecklistUnlockDlg::IDD, expected, false, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int skipped = 0;
    for (const int row : rows) {
        const QString path = GetChecklistPath(m_checklists->list->GetItemText(row, 0), FolderOfLists());
        QString stored;
        if (rows.size() > 1 && GetLibraryFilePassword(path, stored)
            && stored.compare(dialog.GetPassword(), Qt::CaseInsensitive) != 0) {
            ++skipped;
            continue;
        }
        // The read-only state survives unlocking unless the user asked in the dialog to clear it.
        const bool readOnly = (m_checklists->list->GetItemData(row) & ITEM_READ_ONLY) && !dialog.GetClearReadOnly();
        if (!WriteSecurity(row, readOnly, nullptr, IDS_NOT_UNLOCKED))
            break;
    }
    // Reported once after the loop, however many rows were skipped for a different password.
    if (skipped > 0)
        ShowLibraryMessage(IDS_UNLOCK_MISMATCH, MB_WARNING);
    UpdateControls();
}

void CLibraryTransferDlg::OnSetReadOnly()
{
    const std::vector<int> rows = m_checklists->list->GetSelectedRows();
    if (rows.empty() || !(m_adminCheck && m_adminCheck(REASON_READ_ONLY)))
        return;
    // Every selected row gets the state chosen by the focused row; rows are not toggled one by
    // one.
    const bool readOnly = m_setReadOnlyMode;
    for (const int row : rows) {
        if (!WriteSecurity(row, readOnly, nullptr, IDS_READ_ONLY_NOT_CHANGED))
            break;
    }
    UpdateControls();
}

void CLibraryTransferDlg::OnView()
{
    CEmptyTextListCtrl *list = m_checklists->list;
    // The focused row wins, even if it is not selected; the selection is only a fallback.
    const int row = list->GetFocusedItem() >= 0 ? list->GetFocusedItem() : list->GetNextSelectedItem();
    if (row < 0)
        return;
    const QString name = list->GetItemText(row, 0);
    QString path = GetChecklistPath(name, FolderOfLists());
    // A checklist of the shared library is viewed from a copy, so that the viewer never holds the
    // shared file.
    QTemporaryFile copy(QDir::tempPath() + u"/qlxXXXXXX.qvd"_s);
    if (m_operation == LibraryTransferOp::DOWNLOAD) {
        // Read as a download reads it: a link or a FIFO in the shared folder is refused, not followed.
        QByteArray content;
        QString reason;
        const FileOpenResult read =
            ReadRegularFile(path, CProfileFile::MAX_FILE_SIZE, FileLinks::Refuse, content, &reason);
        // From here an empty reason means success, so each failing step has to leave a text in it.
        reason = ReasonSentence(reason);
        // The flush matters because the checklist is loaded through the file's path, and buffered
        // bytes would be missing there.
        if (read == FileOpenResult::Missing)
            reason = qt_error_string(ENOENT);
        else if (read == FileOpenResult::Opened
            && (!copy.open() || copy.write(content) != content.size() || !copy.flush()))
            reason = copy.errorString();
        if (!reason.isEmpty()) {
            ShowLibraryMessage(IDS_NOT_LOADED, MB_WARNING, {name, reason});
            return;
        }
        // The temporary file is removed when the local object is destroyed at the end of this
        // method, so it outlasts the viewer.
        path = copy.fileName();
    }
    CDynamicChecklist checklist;
    checklist.Load(3, path);
    CViewChecklistDlg dialog(checklist, name, CViewChecklistDlg::NORMAL, this);
    dialog.exec();
}
