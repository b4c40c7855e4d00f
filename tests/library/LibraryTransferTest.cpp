/*
 * Tests backup, restore, export and upload of library files, and the deletion and folder
 * management around them. A transfer takes two steps: PlanLibraryTransfer checks a request and
 * fills in the folders or a refusal, and RunLibraryTransfer copies by that plan. Run joins both
 * for requests that must be accepted, while refusals are tested on the plan alone. The fixture's
 * constructor fills the library with two checklists and one risk system, which is why a full
 * request copies three files.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryCopy.h"
#include "library/LibraryTransfer.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps every existing target and counts the questions, so a test can tell a file skipped on an
// answer from one never asked about.
class CSkippingCopyUi final : public ILibraryCopyUi
{
public:
    STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &) override
    {
        ++asked;
        STargetExistsAnswer answer;
        answer.answer = STargetExistsAnswer::SKIP;
        return answer;
    }
    int asked = 0;
};

class LibraryTransfer : public LibraryTest
{
protected:
    // Only the three files are created here. The backup, program and shared folders are just
    // paths; a test that needs one to exist beforehand makes it itself. The backup root lies
    // inside the library folder, the other two outside it.
    LibraryTransfer()
    {
        WriteFile(u"Press.qvd"_s, Crlf("[General]\nDescription=Presses\n"));
        WriteFile(u"Saw.qvd"_s, Crlf("[General]\nDescription=Saws\n"));
        WriteFile(u"Two Factor.rmd"_s, Crlf("[General]\nName=Two Factor\n"));
        m_folders.library = Library();
        m_folders.backupRoot = Library() + u"/Backup"_s;
        m_folders.programLibrary = m_other.filePath(u"Program Library"_s);
        m_folders.shared = m_other.filePath(u"Shared"_s);
    }

    // Names carry no extension, since the list they are in tells the kind. The backup name and the
    // export folder stay unset, for the test to fill in as the operation needs.
    SLibraryTransferRequest Request(int operation) const
    {
        SLibraryTransferRequest request;
        request.operation = operation;
        request.checklists = {u"Press"_s, u"Saw"_s};
        request.riskSystems = {u"Two Factor"_s};
        return request;
    }

    unsigned Run(const SLibraryTransferRequest &request)
    {
        const SLibraryTransferPlan plan = PlanLibraryTransfer(m_folders, request);
        // A refusal is reported but does not stop the run, so this suits accepted requests only.
        EXPECT_EQ(plan.refusal, 0u);
        return RunLibraryTransfer(plan, request, &m_ui);
    }

    SLibraryTransferFolders m_folders;
    QTemporaryDir m_other;
    CSkippingCopyUi m_ui;
};

TEST_F(LibraryTransfer, BackupIntoANewFolderThenRestoreFromIt)
{
    SLibraryTransferRequest backup = Request(LibraryTransferOp::BACKUP);
    // A fixed time makes the name predictable. The time is written 09-07 because Windows allows no
    // colon in file names.
    backup.backupName = MakeBackupFolderName(QDateTime(QDate(2026, 12, 5), QTime(9, 7)));
    EXPECT_EQ(backup.backupName, u"2026-Dec-05 09-07 Backup"_s);

    const unsigned result = Run(backup);
    // The result packs counts and outcome into one number: Copied takes the count out, and
    // GetTransferOutcome picks the message for the same value.
    EXPECT_EQ(LibraryCopyResult::Copied(result), 3);
    EXPECT_EQ(GetTransferOutcome(result), 789u);
    const QString folder = m_folders.backupRoot + u'/' + backup.backupName;
    for (const QString &file : {u"Press.qvd"_s, u"Saw.qvd"_s, u"Two Factor.rmd"_s})
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + file)) << file.toStdString();
    EXPECT_EQ(GetSettingsStore().GetText(LibraryTransferSettings::LAST_BACKUP_FOLDER), backup.backupName);
    EXPECT_EQ(ListBackupFolders(m_folders.backupRoot), QStringList{backup.backupName});

    // The same preset name again is refused before anything is copied.
    EXPECT_EQ(PlanLibraryTransfer(m_folders, backup).refusal, 794u);

    // With Saw still in place the restore would meet an existing target, the scripted answer would
    // be Skip, and the copied count would be 0 instead of 1.
    ASSERT_TRUE(QFile::remove(LibraryFile(u"Saw.qvd"_s)));
    SLibraryTransferRequest restore = Request(LibraryTransferOp::RESTORE);
    restore.checklists = {u"Saw"_s};
    restore.riskSystems.clear();
    restore.backupName = backup.backupName;
    // Planned here and not through Run, because the source folder and the confirmation are checked
    // before the copy.
    const SLibraryTransferPlan plan = PlanLibraryTransfer(m_folders, restore);
    EXPECT_EQ(plan.source, folder);
    EXPECT_EQ(plan.sourceLocation, LibraryLocation::BACKUP);
    EXPECT_EQ(plan.confirmation, 785u);
    EXPECT_EQ(LibraryCopyResult::Copied(RunLibraryTransfer(plan, restore, &m_ui)), 1);
    EXPECT_EQ(ReadFile(u"Saw.qvd"_s), Crlf("[General]\nDescription=Saws\n"));
}

TEST_F(LibraryTransfer, RefusalsLeaveEveryFileAlone)
{
    ASSERT_TRUE(QDir().mkpath(m_folders.backupRoot + u"/Monday"_s));
    const QString exportFolder = m_other.filePath(u"Export"_s);
    ASSERT_TRUE(QDir().mkpath(exportFolder));
    // An empty qvslib.cfg is enough to make the folder count as a shared library, which an export
    // must not write into.
    QFile config(exportFolder + u"/qvslib.cfg"_s);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.close();

    struct Case
    {
        const char *label;
        int operation;
        bool none;
        bool newFolder;
        QString name;
        QString exportFolder;
        unsigned refusal;
    };
    // A name of two spaces counts as empty, ".." would lead out of the backup root, and MONDAY
    // clashes with the existing Monday because case is ignored. The last case is accepted, which
    // shows that an existing folder is refused only when a new one was asked for.
    const Case cases[] = {
        {"nothing_checked", LibraryTransferOp::BACKUP, true, true, u"New"_s, {}, 783},
        {"empty_backup_name", LibraryTransferOp::BACKUP, false, true, u"  "_s, {}, 793},
        {"dot_dot_backup_name", LibraryTransferOp::BACKUP, false, true, u".."_s, {}, 793},
        {"existing_name_other_case", LibraryTransferOp::BACKUP, false, true, u"MONDAY"_s, {}, 794},
        {"no_existing_folder", LibraryTransferOp::BACKUP, false, false, u"Tuesday"_s, {}, 808},
        {"export_without_folder", LibraryTransferOp::EXPORT, false, true, {}, {}, 807},
        {"export_into_shared_library", LibraryTransferOp::EXPORT, false, true, {}, exportFolder, 962},
        {"existing_folder_chosen", LibraryTransferOp::BACKUP, false, false, u"Monday"_s, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SLibraryTransferRequest request = Request(c.operation);
        if (c.none) {
            request.checklists.clear();
            request.riskSystems.clear();
        }
        request.newBackupFolder = c.newFolder;
        request.backupName = c.name;
        request.exportFolder = c.exportFolder;
        EXPECT_EQ(PlanLibraryTransfer(m_folders, request).refusal, c.refusal);
    }
    // Planning alone must leave no trace: no file was added to the export folder, and none of the
    // names tried became a backup folder.
    EXPECT_EQ(QDir(exportFolder).entryList(QDir::Files), QStringList{u"qvslib.cfg"_s});
    EXPECT_EQ(ListBackupFolders(m_folders.backupRoot), QStringList{u"Monday"_s});
}

TEST_F(LibraryTransfer, ExportAndUploadCopyIntoTheirFolders)
{
    SLibraryTransferRequest exported = Request(LibraryTransferOp::EXPORT);
    // The folder does not exist yet, so the transfer has to create it.
    exported.exportFolder = m_other.filePath(u"Export"_s);
    EXPECT_EQ(LibraryCopyResult::Copied(Run(exported)), 3);
    EXPECT_EQ(GetSettingsStore().GetText(LibraryTransferSettings::LAST_EXPORT_DIR), exported.exportFolder);

    ASSERT_TRUE(QDir().mkpath(m_folders.shared));
    QFile older(m_folders.shared + u"/Saw.qvd"_s);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    const unsigned uploaded = Run(Request(LibraryTransferOp::UPLOAD));
    // The shared library's own Saw was kept: the engine asked and the answer was Skip.
    EXPECT_EQ(m_ui.asked, 1);
    EXPECT_EQ(LibraryCopyResult::Copied(uploaded), 2);
    EXPECT_EQ(LibraryCopyResult::Skipped(uploaded), 1);
    EXPECT_TRUE(QFileInfo::exists(m_folders.shared + u"/Press.qvd"_s));
}

TEST_F(LibraryTransfer, UploadRefusesLinksAndChecklistsPastTheLimit)
{
    // A sparse 1 GB checklist costs the test no disk; copied whole, it once took ten seconds and
    // 1 GB of the shared library's disk, though no checklist is read past 32 MB. A link would put a
    // file from anywhere the user may read into the shared library.
    WriteFile(u"Huge.qvd"_s, Crlf("[General]\nDescription=Huge\n"));
    // Resizing comes after writing, so the file still begins as a proper checklist and only its
    // size speaks against it.
    ASSERT_TRUE(QFile::resize(LibraryFile(u"Huge.qvd"_s), qint64(1) << 30));
    QFile outside(m_other.filePath(u"Outside.qvd"_s));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(Crlf("[General]\nDescription=Not the library's\n"));
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), LibraryFile(u"Linked.qvd"_s)));

    SLibraryTransferRequest upload = Request(LibraryTransferOp::UPLOAD);
    // Press stands between the two refused files, which shows that a refusal does not end the run.
    // The risk system from Request is still included, so the two copied files are Press and Two
    // Factor.
    upload.checklists = QStringList{u"Huge"_s, u"Press"_s, u"Linked"_s};
    const unsigned result = Run(upload);

    EXPECT_EQ(LibraryCopyResult::Copied(result), 2);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), 2);
    EXPECT_EQ(GetSkippedChecklists(), (QStringList{u"Huge"_s, u"Linked"_s}));
    EXPECT_EQ(QDir(m_folders.shared).entryList(QDir::Files), (QStringList{u"Press.qvd"_s, u"Two Factor.rmd"_s}));
    const QList<CScriptedPrompt::Shown> &shown = m_prompt->GetShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text,
        u"An error occurred while attempting to copy the dynamic checklist 'Huge':\n\nIt is larger than 32 MB."_s);
    EXPECT_EQ(shown[1].text,
        u"An error occurred while attempting to copy the dynamic checklist 'Linked':\n\nIt is a symbolic link."_s);
    // Trying again would not help: the message offers none.
    EXPECT_EQ(shown[0].type, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
}

TEST_F(LibraryTransfer, DeletingLocalOnlyFilesKeepsTheActiveChecklistAndDefaultSystem)
{
    QStringList checklists{u"press"_s, u"Saw"_s};
    QStringList riskSystems{u"Two Factor"_s};
    QStringList notices;
    // Takes the protected names out of the lists in place and reports each one. The settings hold
    // names with an extension and perhaps in another case: "PRESS.qvd" matches the entry "press",
    // and the notice shows the name from the setting.
    ExcludeActiveLibraryFiles(
        checklists, riskSystems, u"PRESS.qvd"_s, u"Two Factor.rmd"_s, [&](unsigned id, const QString &name) {
            notices.append(u"%1 %2"_s.arg(id).arg(name));
        });
    EXPECT_EQ(notices, (QStringList{u"935 PRESS"_s, u"936 Two Factor"_s}));
    EXPECT_EQ(checklists, QStringList{u"Saw"_s});
    EXPECT_TRUE(riskSystems.isEmpty());

    CLibraryCatalog catalog(Library());
    // No such file exists. It must be reported through the callback and left out of the count,
    // which stays at 1 for Saw.
    checklists.append(u"Missing"_s);
    QStringList errors;
    const int deleted = DeleteLibraryFiles(
        Library(), checklists, riskSystems, &catalog, [&](unsigned id, const QString &name, const QString &) {
            errors.append(u"%1 %2"_s.arg(id).arg(name));
        });
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(errors, QStringList{u"781 Missing"_s});
    EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"Saw.qvd"_s)));
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Press.qvd"_s)));
    CChecklistFileEntry entry;
    // The catalog was passed to the deletion, so it must no longer find Saw, while Press shows
    // that the other entries remain.
    EXPECT_FALSE(catalog.FindChecklist(u"Saw"_s, entry));
    EXPECT_TRUE(catalog.FindChecklist(u"Press"_s, entry));
}

TEST_F(LibraryTransfer, BackupFoldersAreRenamedAndDeletedOnlyWhenTheyHoldLibraryFiles)
{
    const QString root = m_folders.backupRoot;
    ASSERT_TRUE(QDir().mkpath(root + u"/b-files"_s));
    ASSERT_TRUE(QDir().mkpath(root + u"/A-empty"_s));
    ASSERT_TRUE(QDir().mkpath(root + u"/c-foreign/sub"_s));
    ASSERT_TRUE(QFile::copy(LibraryFile(u"Press.qvd"_s), root + u"/b-files/Press.qvd"_s));
    // Makes the copy read-only, so that the deletion at the end also has to cope with a protected
    // file.
    ASSERT_TRUE(QFile::setPermissions(root + u"/b-files/Press.qvd"_s, QFile::ReadOwner));
    EXPECT_EQ(ListBackupFolders(root), (QStringList{u"A-empty"_s, u"b-files"_s, u"c-foreign"_s}));

    // The new name comes first, then the current one. B-FILES clashes with b-files because case is
    // ignored, but a-EMPTY is allowed for A-empty, as a folder does not clash with itself.
    EXPECT_EQ(CheckBackupFolderRename(u"B-FILES"_s, u"A-empty"_s, ListBackupFolders(root)), 773u);
    EXPECT_EQ(CheckBackupFolderRename(u"a-EMPTY"_s, u"A-empty"_s, ListBackupFolders(root)), 0u);
    QString reason;
    EXPECT_FALSE(RenameBackupFolder(root, u"A-empty"_s, u".."_s, &reason));
    EXPECT_TRUE(RenameBackupFolder(root, u"A-empty"_s, u"a-EMPTY"_s, &reason));
    EXPECT_EQ(ListBackupFolders(root), (QStringList{u"a-EMPTY"_s, u"b-files"_s, u"c-foreign"_s}));

    // The answer depends on the content: 775 for an empty folder, 774 for one with library files
    // only, and 776 for one holding something else, here a subfolder.
    EXPECT_EQ(GetBackupFolderDeletion(root + u"/a-EMPTY"_s), 775u);
    EXPECT_EQ(GetBackupFolderDeletion(root + u"/b-files"_s), 774u);
    EXPECT_EQ(GetBackupFolderDeletion(root + u"/c-foreign"_s), 776u);
    EXPECT_TRUE(DeleteBackupFolder(root + u"/b-files"_s, &reason));
    EXPECT_EQ(ListBackupFolders(root), (QStringList{u"a-EMPTY"_s, u"c-foreign"_s}));
}

TEST(LibraryTransferOperations, TemplatesNameTheirOperations)
{
    // Going from template to operation and back must return the same id, so no two of these
    // templates may share an operation. An unknown id such as 359 gives 0.
    for (const unsigned id : {650u, 651u, 652u, 701u, 702u, 727u})
        EXPECT_EQ(GetTransferTemplate(GetTransferOperation(id)), id);
    EXPECT_EQ(GetTransferOperation(359), 0);
    EXPECT_EQ(GetTransferCaption(LibraryTransferOp::DOWNLOAD), u"Library Management - Download From Shared Library"_s);
    // Cancelled wins over finished when both flags are set.
    EXPECT_EQ(GetTransferOutcome(LibraryCopyResult::FINISHED | LibraryCopyResult::CANCELLED), 790u);
    EXPECT_EQ(GetTransferOutcome(LibraryCopyResult::NO_TARGET_FOLDER), 791u);
}

} // namespace
