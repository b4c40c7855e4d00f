#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class CLibraryCatalog;
class ILibraryCopyUi;

// The rules of the library transfer dialogs: which files move from where to where for a backup, a
// restore, an export, an upload, a download or the deletion of local-only files, what refuses a run
// before anything is touched, and the backup folders' names. The dialogs ask and show; these decide.

namespace LibraryTransferOp {
constexpr int BACKUP = 1;
constexpr int RESTORE = 2;
constexpr int EXPORT = 4;
constexpr int DOWNLOAD = 8;
constexpr int UPLOAD = 16;
constexpr int DELETE_LOCAL_ONLY = 32;
} // namespace LibraryTransferOp

namespace LibraryTransferSettings {
constexpr int LAST_EXPORT_DIR = 64;
constexpr int LAST_BACKUP_FOLDER = 65;
constexpr int DEFAULT_RISK_MODEL = 104;
} // namespace LibraryTransferSettings

// The operation of a dialog template (650, 651, 652, 701, 702, 727); 0 for any other.
int GetTransferOperation(unsigned templateId);
unsigned GetTransferTemplate(int operation);
QString GetTransferCaption(int operation);

// "%Y-%b-%d %H-%M Backup" of the local time, with English month names whatever the locale.
QString MakeBackupFolderName(const QDateTime &localTime);
// The sub-folders of root, sorted by name ignoring case.
QStringList ListBackupFolders(const QString &root);

struct SLibraryTransferFolders
{
    QString library;
    QString backupRoot;
    QString programLibrary;
    QString shared; // the shared library folder (upload and download)
};

// What the user chose in the dialog.
struct SLibraryTransferRequest
{
    int operation = 0;
    QStringList checklists;
    QStringList riskSystems;
    bool newBackupFolder = true; // backup: a new folder, else the existing one named below
    QString backupName; // backup: the new or existing folder; restore: the chosen folder
    bool fromProgramLibrary = false; // restore: the program's default library data
    QString exportFolder;
};

// A run as the rules settle it: refused with a message, or copied from source to target after the
// operation's question.
struct SLibraryTransferPlan
{
    enum Focus
    {
        NONE,
        BACKUP_NAME,
        EXPORT_FOLDER,
    };
    unsigned refusal = 0; // 783, 793, 794, 807, 808 or 962; nothing is touched
    Focus focus = NONE;
    QString source;
    int sourceLocation = 0;
    QString target;
    int targetLocation = 0;
    unsigned confirmation = 0; // the Yes/No question before the run
};

SLibraryTransferPlan PlanLibraryTransfer(
    const SLibraryTransferFolders &folders, const SLibraryTransferRequest &request);

// Copies as planned through the engine and returns its result word. When a file was copied, an
// export remembers its folder (setting 64) and a backup or restore the backup folder's name (65).
unsigned RunLibraryTransfer(
    const SLibraryTransferPlan &plan, const SLibraryTransferRequest &request, ILibraryCopyUi *ui);

// The message that sums up a copy: 789 completed, 790 cancelled, 791 with errors.
unsigned GetTransferOutcome(unsigned copyResult);

// Deleting local-only files: the active checklist and the default risk scoring system are taken out
// of the lists (notice gets 935 or 936 with the name) and never deleted.
void ExcludeActiveLibraryFiles(QStringList &checklists,
    QStringList &riskSystems,
    const QString &activeChecklistFile,
    const QString &defaultRiskSystemFile,
    const std::function<void(unsigned, const QString &)> &notice);

// Deletes the named files of folder (read-only cleared first); each deleted one leaves catalog when
// given. A failure reports 781 or 782 with the name and the reason and goes on. Returns the number
// deleted.
int DeleteLibraryFiles(const QString &folder,
    const QStringList &checklists,
    const QStringList &riskSystems,
    CLibraryCatalog *catalog,
    const std::function<void(unsigned, const QString &, const QString &)> &onError);

// Renaming a backup folder: 0, or 773 when newName is another folder's name (case ignored).
unsigned CheckBackupFolderRename(const QString &newName, const QString &current, const QStringList &folders);
bool RenameBackupFolder(const QString &root, const QString &from, const QString &to, QString *reason);

// Deleting a backup folder: 776 (refused: it holds what the library does not), 774 (holds library
// files) or 775 (empty): the question to ask, or the refusal.
unsigned GetBackupFolderDeletion(const QString &folder);
bool DeleteBackupFolder(const QString &folder, QString *reason);
