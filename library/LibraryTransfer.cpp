/*
 * Plans and runs the library's file transfers, and deletes library files and backup folders.
 * PlanLibraryTransfer turns a request into source, target and confirmation text, or into a
 * refusal; it changes nothing on disk. Once a plan has no refusal and the user has confirmed,
 * RunLibraryTransfer hands it to the copy engine and remembers the folder used, and
 * GetTransferOutcome picks the closing message. Local files are deleted by a separate route:
 * ExcludeActiveLibraryFiles first takes the files in use off the lists, then DeleteLibraryFiles
 * removes the rest. Backup folders have their own checks, which must run before the matching
 * rename or deletion.
 */
#include "library/LibraryTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibraryConfig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// String table numbers of the messages. Plans and checks return them to the caller, with 0 meaning
// that there is nothing to report, so 0 cannot serve as a message here.
constexpr unsigned IDS_NOTHING_SELECTED = 783;
constexpr unsigned IDS_CONFIRM_BACKUP = 784;
constexpr unsigned IDS_CONFIRM_RESTORE = 785;
constexpr unsigned IDS_CONFIRM_EXPORT = 786;
constexpr unsigned IDS_DONE = 789;
constexpr unsigned IDS_CANCELLED = 790;
constexpr unsigned IDS_WITH_ERRORS = 791;
constexpr unsigned IDS_NO_BACKUP_NAME = 793;
constexpr unsigned IDS_BACKUP_EXISTS = 794;
constexpr unsigned IDS_NO_EXPORT_FOLDER = 807;
constexpr unsigned IDS_NO_BACKUP_FOLDERS = 808;
constexpr unsigned IDS_CONFIRM_DOWNLOAD = 910;
constexpr unsigned IDS_CONFIRM_UPLOAD = 911;
constexpr unsigned IDS_CONFIRM_DELETE = 928;
constexpr unsigned IDS_ACTIVE_NOT_DELETED = 935;
constexpr unsigned IDS_DEFAULT_NOT_DELETED = 936;
constexpr unsigned IDS_BACKUP_RENAMED_EXISTS = 773;
constexpr unsigned IDS_CONFIRM_DELETE_FULL_BACKUP = 774;
constexpr unsigned IDS_CONFIRM_DELETE_BACKUP = 775;
constexpr unsigned IDS_BACKUP_NOT_OURS = 776;
constexpr unsigned IDS_CHECKLIST_NOT_DELETED = 781;
constexpr unsigned IDS_RISK_SYSTEM_NOT_DELETED = 782;
constexpr unsigned IDS_EXPORT_INTO_SHARED = 962;

struct SOperation
{
    int operation;
    unsigned templateId;
    const char16_t *caption;
};

// Ties each operation to its dialog template and caption. The lookups below search this table in
// both directions, so operations and template numbers must each stay unique.
constexpr SOperation kOperations[] = {
    {LibraryTransferOp::BACKUP, 650, u"Library Management - Backup"},
    {LibraryTransferOp::RESTORE, 651, u"Library Management - Restore"},
    {LibraryTransferOp::EXPORT, 652, u"Library Management - Export"},
    {LibraryTransferOp::DOWNLOAD, 702, u"Library Management - Download From Shared Library"},
    {LibraryTransferOp::UPLOAD, 701, u"Library Management - Upload To Shared Library"},
    {LibraryTransferOp::DELETE_LOCAL_ONLY, 727, u"Library Management - Delete Local-Only Files"},
};

// The result points into the constant table and stays valid; it is null for an unknown operation,
// which callers must test.
const SOperation *FindOperation(int operation)
{
    for (const SOperation &each : kOperations) {
        if (each.operation == operation)
            return &each;
    }
    return nullptr;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool ContainsName(const QStringList &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(), [&name](const QString &each) { return SameName(each, name); });
}

} // namespace

int GetTransferOperation(unsigned templateId)
{
    for (const SOperation &each : kOperations) {
        if (each.templateId == templateId)
            return each.operation;
    }
    return 0;
}

unsigned GetTransferTemplate(int operation)
{
    const SOperation *found = FindOperation(operation);
    return found ? found->templateId : 0;
}

QString GetTransferCaption(int operation)
{
    const SOperation *found = FindOperation(operation);
    return found ? QString::fromUtf16(found->caption) : QString();
}

QString MakeBackupFolderName(const QDateTime &localTime)
{
    // The C locale keeps the month in English whatever the user's language, and the time has a
    // hyphen because Windows allows no colon in file names. 5 March 2024, 14:07 gives "2024-Mar-05
    // 14-07 Backup".
    return QLocale::c().toString(localTime, u"yyyy-MMM-dd HH-mm"_s) + u" Backup"_s;
}

QStringList ListBackupFolders(const QString &root)
{
    // Hidden folders are listed too, so that a new backup cannot pick a name one of them already
    // has. A root that does not exist gives an empty list.
    QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return folders;
}

// Source and target are filled in even when the plan is refused, so the caller must look at
// refusal before using them.
SLibraryTransferPlan PlanLibraryTransfer(const SLibraryTransferFolders &folders, const SLibraryTransferRequest &request)
{
    SLibraryTransferPlan plan;
    if (request.checklists.isEmpty() && request.riskSystems.isEmpty()) {
        plan.refusal = IDS_NOTHING_SELECTED;
        return plan;
    }
    switch (request.operation) {
    case LibraryTransferOp::BACKUP: {
        const QStringList existing = ListBackupFolders(folders.backupRoot);
        plan.source = folders.library;
        plan.sourceLocation = LibraryLocation::LIBRARY;
        plan.targetLocation = LibraryLocation::BACKUP;
        plan.confirmation = IDS_CONFIRM_BACKUP;
        const QString name = request.backupName.trimmed();
        // A new folder needs a valid name that is not taken, while an existing one must be in the
        // list. With "Monday" on disk, a new "monday" is refused with 794, but choosing "Monday"
        // as an existing folder is accepted.
        if (request.newBackupFolder) {
            plan.focus = SLibraryTransferPlan::BACKUP_NAME;
            // "." and ".." pass the typing filter but would name the library folder or its parent.
            if (!IsSafeLibraryFileName(name))
                plan.refusal = IDS_NO_BACKUP_NAME;
            else if (ContainsName(existing, name))
                plan.refusal = IDS_BACKUP_EXISTS;
        } else if (!ContainsName(existing, name)) {
            // This also catches an empty name, which matches no listed folder.
            plan.refusal = IDS_NO_BACKUP_FOLDERS;
        }
        plan.target = folders.backupRoot + u'/' + name;
        break;
    }
    case LibraryTransferOp::RESTORE:
        plan.source =
            request.fromProgramLibrary ? folders.programLibrary : folders.backupRoot + u'/' + request.backupName;
        plan.sourceLocation = request.fromProgramLibrary ? LibraryLocation::INSTALLED_LIBRARY : LibraryLocation::BACKUP;
        plan.target = folders.library;
        plan.targetLocation = LibraryLocation::LIBRARY;
        plan.confirmation = IDS_CONFIRM_RESTORE;
        // The name is joined to the backup root above, so it must be a plain folder name; an empty
        // one is refused as nothing selected. The program's own library needs no name.
        if (!request.fromProgramLibrary && !IsSafeLibraryFileName(request.backupName))
            plan.refusal = IDS_NOTHING_SELECTED;
        break;
    case LibraryTransferOp::EXPORT:
        plan.source = folders.library;
        plan.sourceLocation = LibraryLocation::LIBRARY;
        plan.target = request.exportFolder;
        plan.targetLocation = LibraryLocation::OTHER_FOLDER;
        plan.confirmation = IDS_CONFIRM_EXPORT;
        plan.focus = SLibraryTransferPlan::EXPORT_FOLDER;
        // The empty folder is tested first so that the user is told to choose one. The shared
        // library is refused as an export target; files reach it through the upload operation.
        if (request.exportFolder.isEmpty())
            plan.refusal = IDS_NO_EXPORT_FOLDER;
        else if (IsSharedLibraryFolder(request.exportFolder))
            plan.refusal = IDS_EXPORT_INTO_SHARED;
        break;
    case LibraryTransferOp::DOWNLOAD:
        plan.source = folders.shared;
        plan.sourceLocation = LibraryLocation::SHARED_LIBRARY;
        plan.target = folders.library;
        plan.targetLocation = LibraryLocation::LIBRARY;
        plan.confirmation = IDS_CONFIRM_DOWNLOAD;
        break;
    case LibraryTransferOp::UPLOAD:
        plan.source = folders.library;
        plan.sourceLocation = LibraryLocation::LIBRARY;
        plan.target = folders.shared;
        plan.targetLocation = LibraryLocation::SHARED_LIBRARY;
        plan.confirmation = IDS_CONFIRM_UPLOAD;
        break;
    // No target is set, as nothing is copied: this plan supplies the folder and the confirmation
    // for a deletion and is not meant for RunLibraryTransfer.
    case LibraryTransferOp::DELETE_LOCAL_ONLY:
        plan.source = folders.library;
        plan.sourceLocation = LibraryLocation::LIBRARY;
        plan.confirmation = IDS_CONFIRM_DELETE;
        break;
    default:
        plan.refusal = IDS_NOTHING_SELECTED;
        break;
    }
    // The cases above set focus before their checks, so that a refusal can lead the user to the
    // field to correct. Without a refusal there is nothing to correct, and it is cleared.
    if (plan.refusal == 0)
        plan.focus = SLibraryTransferPlan::NONE;
    return plan;
}

// Does not look at plan.refusal or ask for the confirmation; the caller must have dealt with both.
// The request must be the one the plan was made from, since the names to copy and the folder to
// remember are taken from it.
unsigned RunLibraryTransfer(
    const SLibraryTransferPlan &plan, const SLibraryTransferRequest &request, ILibraryCopyUi *ui)
{
    SLibraryCopyRequest copy;
    copy.sourceFolder = plan.source;
    copy.sourceLocation = plan.sourceLocation;
    copy.targetFolder = plan.target;
    copy.targetLocation = plan.targetLocation;
    copy.checklists = request.checklists;
    copy.riskSystems = request.riskSystems;
    copy.ui = ui;
    const unsigned result = CopyLibraryFiles(copy);
    // When nothing was copied the remembered folders stay as they were, so a failed or cancelled
    // attempt does not replace the last one that worked.
    if (LibraryCopyResult::Copied(result) == 0)
        return result;
    CSettingsStore &settings = GetSettingsStore();
    if (request.operation == LibraryTransferOp::EXPORT) {
        settings.SetValue(LibraryTransferSettings::LAST_EXPORT_DIR, nullptr, &request.exportFolder);
    } else if (request.operation == LibraryTransferOp::BACKUP || request.operation == LibraryTransferOp::RESTORE) {
        // The default library data is remembered as no folder.
        const QString name = request.fromProgramLibrary ? QString() : request.backupName.trimmed();
        settings.SetValue(LibraryTransferSettings::LAST_BACKUP_FOLDER, nullptr, &name);
    }
    return result;
}

unsigned GetTransferOutcome(unsigned copyResult)
{
    // Cancelling is tested first, so a result with both bits set is reported as cancelled.
    if (copyResult & LibraryCopyResult::CANCELLED)
        return IDS_CANCELLED;
    if (copyResult & LibraryCopyResult::NO_TARGET_FOLDER)
        return IDS_WITH_ERRORS;
    return IDS_DONE;
}

// The lists must hold names without extension, because the active files are stripped of theirs
// before comparing. With "Plant.qvd" active, "plant" is taken off the checklists and reported
// once, even if it was listed twice.
void ExcludeActiveLibraryFiles(QStringList &checklists,
    QStringList &riskSystems,
    const QString &activeChecklistFile,
    const QString &defaultRiskSystemFile,
    const std::function<void(unsigned, const QString &)> &notice)
{
    const QString active = GetChecklistFileTitle(activeChecklistFile, false);
    const QString defaultSystem = GetRiskSystemFileTitle(defaultRiskSystemFile, false);
    auto exclude = [&notice](QStringList &names, const QString &name, unsigned message) {
        // Without an active or default file there is nothing to protect.
        if (name.isEmpty())
            return;
        const qsizetype removed = names.removeIf([&name](const QString &each) { return SameName(each, name); });
        if (removed > 0 && notice)
            notice(message, name);
    };
    exclude(checklists, active, IDS_ACTIVE_NOT_DELETED);
    exclude(riskSystems, defaultSystem, IDS_DEFAULT_NOT_DELETED);
}

// A failure is reported and the loop goes on with the next name, so the result can be smaller than
// the number of names given. The catalogue may be null.
int DeleteLibraryFiles(const QString &folder,
    const QStringList &checklists,
    const QStringList &riskSystems,
    CLibraryCatalog *catalog,
    const std::function<void(unsigned, const QString &, const QString &)> &onError)
{
    int deleted = 0;
    auto remove = [&](const QString &name, const QString &path, unsigned failure) {
        QFile file(path);
        // Cleared first so that a file marked read-only can be removed as well. An empty path
        // means that the name was refused, and the disk is not touched for it.
        if (!path.isEmpty())
            ClearReadOnlyAttribute(path);
        if (path.isEmpty() || !file.remove()) {
            if (onError)
                onError(failure, name, path.isEmpty() ? u"The name is not a file name."_s : file.errorString());
            return false;
        }
        ++deleted;
        return true;
    };
    for (const QString &name : checklists) {
        // The catalogue entry goes only after the file has been removed, so a file that could not
        // be deleted stays listed.
        if (remove(name, GetChecklistPath(name, folder), IDS_CHECKLIST_NOT_DELETED) && catalog)
            catalog->RemoveChecklist(name);
    }
    for (const QString &name : riskSystems) {
        if (remove(name, GetRiskSystemPath(name, folder), IDS_RISK_SYSTEM_NOT_DELETED) && catalog)
            catalog->RemoveRiskSystem(name);
    }
    return deleted;
}

unsigned CheckBackupFolderRename(const QString &newName, const QString &current, const QStringList &folders)
{
    for (const QString &folder : folders) {
        // The folder being renamed is left out of the comparison, so changing only the case of its
        // name, as from "monday" to "Monday", is no clash.
        if (!SameName(folder, current) && SameName(folder, newName))
            return IDS_BACKUP_RENAMED_EXISTS;
    }
    return 0;
}

bool RenameBackupFolder(const QString &root, const QString &from, const QString &to, QString *reason)
{
    if (!IsSafeLibraryFileName(from) || !IsSafeLibraryFileName(to)) {
        if (reason)
            *reason = u"The name is not a valid folder name."_s;
        return false;
    }
    // Compared with case, unlike the clash check: a change of case only must still reach the
    // rename below.
    if (from == to)
        return true;
    if (QDir(root).rename(from, to))
        return true;
    if (reason)
        *reason = QFileInfo(root + u'/' + to).exists() ? u"A file or folder of that name exists."_s
                                                       : u"The folder could not be renamed."_s;
    return false;
}

// Decides which question to ask before DeleteBackupFolder, or refuses with 776 when the folder
// holds a subfolder or a file that does not belong to the library.
unsigned GetBackupFolderDeletion(const QString &folder)
{
    const SLibraryFolderCounts counts = ScanLibraryFolder(folder);
    if (counts.folders > 0 || counts.others > 0)
        return IDS_BACKUP_NOT_OURS;
    // Pictures need not be added: one is counted only when its risk system is in the folder too,
    // which already makes the sum positive.
    return counts.checklists + counts.riskSystems > 0 ? IDS_CONFIRM_DELETE_FULL_BACKUP : IDS_CONFIRM_DELETE_BACKUP;
}

// Does no check of its own and removes everything in the folder, so GetBackupFolderDeletion must
// have accepted it first.
bool DeleteBackupFolder(const QString &folder, QString *reason)
{
    // Only library files are in it (the deletion was checked): make them writable so that read-only
    // backups go too.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // The top level is enough, since a folder with subfolders is refused beforehand.
    for (const QFileInfo &file : files)
        ClearReadOnlyAttribute(file.absoluteFilePath());
    // Removal carries on past an entry that cannot be deleted, so after a failure part of the
    // backup may already be gone. A folder that no longer exists counts as success.
    if (QDir(folder).removeRecursively())
        return true;
    if (reason)
        *reason = u"The folder or one of its files could not be removed."_s;
    return false;
}
