/*
 * Tests which folders may become a shared library and what creating one does to the disk and to
 * the service. The fixture sets up a small local library as the source, and a recording service
 * logs each call while really writing and removing "qvslib.cfg". The tests can therefore check
 * both the order of the calls and the files left behind. Refusals must come before the first
 * service call, so an empty log proves that nothing was started.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "library/LibraryCopy.h"
#include "library/SharedLibraryWizard.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The error expected when the target is, contains or lies within a protected folder, and also when
// it is empty.
constexpr unsigned IDS_TARGET_OVERLAPS_LIBRARY = 63741;

// A shared-library service that writes the configuration file as a plain marker and records the calls.
class CRecordingTarget final : public ISharedLibraryTarget
{
public:
    void SetPathOverride(const QString &folder) override
    {
        path = folder;
        // An empty folder ends the override and is logged as "none". The real path is left out of
        // the log because temporary folders differ from run to run.
        calls.append(u"override(%1)"_s.arg(folder.isEmpty() ? u"none"_s : u"set"_s));
    }
    bool DeleteConfigFile(QString *) override
    {
        calls.append(u"delete"_s);
        // The result of the removal is ignored: deleting a file that is not there also counts as
        // success.
        QFile::remove(path + u"/qvslib.cfg"_s);
        return true;
    }
    bool WriteConfigFile(bool storePassword, const QString &password, QString *) override
    {
        // The flag is logged as a number, so storing the password "SECRET" gives
        // "write(1,SECRET)".
        calls.append(u"write(%1,%2)"_s.arg(storePassword).arg(password));
        QFile file(path + u"/qvslib.cfg"_s);
        return file.open(QIODevice::WriteOnly) && file.write("[General]\r\n") > 0;
    }
    bool WriteLastUpdate(const QString &comments, QString *reason) override
    {
        calls.append(u"mark(%1)"_s.arg(comments));
        // The reason is written through the pointer without a check, so a caller must pass one
        // when markSucceeds is false.
        if (!markSucceeds)
            *reason = u"Disk full"_s;
        return markSucceeds;
    }

    QString path;
    QStringList calls;
    bool markSucceeds = true;
};

class SharedLibraryWizard : public LibraryTest
{
protected:
    SharedLibraryWizard()
    {
        WriteFile(u"Press.qvd"_s, Crlf("[General]\nDescription=Presses\n"));
        WriteFile(u"Two Factor.rmd"_s, Crlf("[General]\nName=Two Factor\n"));
        // The backup folder lies inside the library, while the program library is in a separate
        // temporary folder, so the two can be tested independently.
        m_folders = {Library(), Library() + u"/Backup"_s, m_other.filePath(u"program/Library"_s)};
        EXPECT_TRUE(QDir().mkpath(m_folders.backupRoot));
        EXPECT_TRUE(QDir().mkpath(m_folders.programLibrary));
    }

    CSharedLibWizardChoices Choices(const QString &folder) const
    {
        CSharedLibWizardChoices choices;
        choices.create = true;
        choices.folder = folder;
        choices.password = u"SECRET"_s;
        choices.checklists = {u"Press"_s};
        choices.riskSystems = {u"Two Factor"_s};
        return choices;
    }

    QTemporaryDir m_other;
    SSharedLibProtectedFolders m_folders;
};

TEST_F(SharedLibraryWizard, RefusesTargetsThatTouchTheLibraryFolders)
{
    // Makes a second path to the library whose text has nothing in common with the real one; only
    // resolving the link reveals the overlap.
    ASSERT_TRUE(QFile::link(Library(), m_other.filePath(u"link-to-library"_s)));
    struct Case
    {
        const char *label;
        QString target;
        bool refused;
    };
    // Overlap counts in both directions, inside a protected folder and around one. The path
    // "Backup/new/qvSharedLib" does not exist yet, so Qt has no canonical form for it and the
    // check must still place it under the backup folder. The sibling differs from the library only
    // by the suffix "-shared": comparing plain text prefixes, without regard to folder boundaries,
    // would wrongly refuse it.
    const Case cases[] = {
        {"the_library", Library(), true},
        {"the_library_with_trailing_slash", Library() + u'/', true},
        {"inside_the_library", Library() + u"/qvSharedLib"_s, true},
        {"the_backup_folder", Library() + u"/Backup"_s, true},
        {"inside_the_backup_folder_not_yet_made", Library() + u"/Backup/new/qvSharedLib"_s, true},
        {"containing_the_library", QFileInfo(Library()).absolutePath(), true},
        {"the_library_through_dot_dot", Library() + u"/Backup/.."_s, true},
        {"the_library_through_a_link", m_other.filePath(u"link-to-library"_s), true},
        {"the_program_library", m_folders.programLibrary, true},
        {"containing_the_program_library", m_other.filePath(u"program"_s), true},
        {"the_root", u"/"_s, true},
        {"empty", QString(), true},
        {"a_sibling_with_a_common_prefix", Library() + u"-shared"_s, false},
        {"another_folder", m_other.filePath(u"shared/qvSharedLib"_s), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckSharedLibraryTarget(c.target, m_folders), c.refused ? IDS_TARGET_OVERLAPS_LIBRARY : 0u);
    }
}

TEST_F(SharedLibraryWizard, CreationIntoTheLibraryDeletesNothing)
{
    CSharedLibWizardChoices choices = Choices(Library());
    // With source and target the same folder, deleting the existing files would destroy the very
    // files about to be copied.
    choices.deleteExisting = true;
    choices.createFolder = false;
    CRecordingTarget target;
    const SSharedLibCreationResult result = CreateSharedLibraryFolder(choices, m_folders, target, nullptr, nullptr);
    EXPECT_EQ(result.error, IDS_TARGET_OVERLAPS_LIBRARY);
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Press.qvd"_s)));
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Two Factor.rmd"_s)));
}

TEST_F(SharedLibraryWizard, CreationReplacesTheTargetsFilesWithTheChosenOnes)
{
    // The parent ends in a slash, and the composed path must still have just one before
    // "qvSharedLib".
    const QString folder = ComposeSharedLibraryFolder(m_other.filePath(u"server"_s) + u'/', true, u"qvSharedLib"_s);
    EXPECT_EQ(folder, m_other.filePath(u"server/qvSharedLib"_s));
    ASSERT_TRUE(QDir().mkpath(folder));
    // "OLD.RMD" checks that extensions match regardless of case, and "notes.txt" that files of
    // other types survive the deletion.
    for (const QString &name : {u"Old.qvd"_s, u"OLD.RMD"_s, u"notes.txt"_s, u"qvslib.cfg"_s}) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CSharedLibWizardChoices choices = Choices(folder);
    choices.deleteExisting = true;
    // Allows a folder that already holds a "qvslib.cfg" to be taken over; the next test does not
    // set it and is refused with 920.
    choices.replaceLibrary = true;
    CRecordingTarget target;
    const SSharedLibCreationResult result = CreateSharedLibraryFolder(choices, m_folders, target, nullptr, nullptr);
    EXPECT_EQ(result.error, 0u);
    // The old configuration goes before the new one is written, the revision is marked after that,
    // and the override is lifted last.
    EXPECT_EQ(target.calls,
        (QStringList{
            u"override(set)"_s, u"delete"_s, u"write(1,SECRET)"_s, u"mark(Initial revision.)"_s, u"override(none)"_s}));
    // Sorting by name is case-sensitive here, so "Two Factor.rmd" comes before "notes.txt".
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{u"Press.qvd"_s, u"Two Factor.rmd"_s, u"notes.txt"_s, u"qvslib.cfg"_s}));
}

// Another administrator made a shared library in the folder after it was chosen: it is left whole.
TEST_F(SharedLibraryWizard, ALibraryMadeMeanwhileInTheTargetIsNotReplaced)
{
    const QString folder = m_other.filePath(u"server"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : {u"Theirs.qvd"_s, u"qvslib.cfg"_s}) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\r\n");
    }
    CSharedLibWizardChoices choices = Choices(folder);
    choices.createFolder = false;
    // Even a request to delete existing files must not touch "Theirs.qvd" when a configuration
    // file is found.
    choices.deleteExisting = true;
    CRecordingTarget target;
    const SSharedLibCreationResult result = CreateSharedLibraryFolder(choices, m_folders, target, nullptr, nullptr);
    EXPECT_EQ(result.error, 920u);
    EXPECT_TRUE(result.reason.contains(u"qvslib.cfg"_s)) << result.reason.toStdString();
    EXPECT_TRUE(target.calls.isEmpty()) << target.calls.join(u", "_s).toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{u"Theirs.qvd"_s, u"qvslib.cfg"_s}));
}

TEST_F(SharedLibraryWizard, AFailedMarkRemovesTheConfigurationItWrote)
{
    // None of these three folder levels exists yet, so creation has to make the whole path.
    const QString folder = m_other.filePath(u"new/deep/qvSharedLib"_s);
    CRecordingTarget target;
    target.markSucceeds = false;
    const SSharedLibCreationResult result =
        CreateSharedLibraryFolder(Choices(folder), m_folders, target, nullptr, nullptr);
    EXPECT_EQ(result.error, 922u);
    EXPECT_EQ(result.reason, u"Disk full"_s);
    // The override must be lifted on the failure path too, or the service would keep pointing at
    // the half-made folder.
    EXPECT_EQ(target.calls.last(), u"override(none)"_s);
    EXPECT_TRUE(target.calls.contains(u"delete"_s));
    // The service did create this file before the mark failed, so its absence shows that the
    // delete came after the write.
    EXPECT_FALSE(QFileInfo::exists(folder + u"/qvslib.cfg"_s));
    // The copied files stay.
    EXPECT_TRUE(QFileInfo::exists(folder + u"/Press.qvd"_s));
}

} // namespace
