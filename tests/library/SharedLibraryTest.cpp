/*
 * Checks a shared library: a folder with a configuration file that several users' local libraries
 * are compared with, downloaded from and uploaded to. Access() reads the configuration, and the
 * comparisons and getters then work on what it read, so a test that changes the file calls it
 * again. Downloads compare the files of both folders, copy what differs and record the shared
 * stamp locally unless the user cancels. Questions and the final report go to m_ui, and messages
 * go to m_prompt, where the tests read them back.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/LibraryConfig.h"
#include "library/LibraryPassword.h"
#include "library/LibrarySecurity.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryConfig.h"
#include "platform/profile/Profile.h"
#include "platform/profile/ProfileFile.h"
#include "tests/library/SharedLibraryTestSupport.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray CHECKLIST = "[General]\r\nDescription=Presses\r\n";

QString ConfigFile(const QString &folder)
{
    return folder + u"/qvslib.cfg"_s;
}

} // namespace

TEST_F(SharedLibraryTest, AccessReadsTheConfigurationFile)
{
    const QString password = u"Secret"_s;
    CreateSharedFolder(&password);
    // The file keeps a line break as the text <CRLF>, so that the comment fits on one profile
    // line; GetComments() is expected to turn it back into a newline.
    ASSERT_TRUE(WriteProfileString(ConfigFile(Shared()), u"LastUpdate"_s, u"Comments"_s, u"one<CRLF>two"_s));

    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, true, false, false));
    EXPECT_EQ(m_library->GetResult(), 1);
    QString read;
    ASSERT_TRUE(m_library->GetPassword(read));
    // The password comes back in capitals, although it was given as Secret.
    EXPECT_EQ(read, u"SECRET"_s);
    EXPECT_NE(m_library->GetLastUpdateStamp(), 0u);
    EXPECT_EQ(m_library->GetComments(), u"one\ntwo"_s);
    EXPECT_FALSE(m_library->GetLastUpdateUser().isEmpty());
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(SharedLibraryTest, AccessFailuresGiveTheirResultAndMessage)
{
    struct Case
    {
        const char *label;
        std::function<void(const QString &shared)> prepare;
        int result;
        unsigned message;
        const char *warning = nullptr; // logged on purpose
    };
    // Three results are told apart: 0 when the folder is missing, -1 when its configuration file
    // is, and -2 when that file is there but is not accepted. The last two cases share message
    // 954.
    const Case cases[] = {
        {"folder_missing", [](const QString &shared) { QDir(shared).removeRecursively(); }, 0, 878},
        {"config_missing", [](const QString &shared) { QFile::remove(ConfigFile(shared)); }, -1, 877},
        {"description_wrong",
            [](const QString &shared) {
                WriteProfileString(ConfigFile(shared), u"General"_s, u"Description"_s, u"Something else"_s);
            },
            -2,
            954},
        // A description is a few KB: one past the settings limit is not read, whatever it holds.
        {"config_too_large",
            [](const QString &shared) { QFile::resize(ConfigFile(shared), CProfileFile::MAX_SETTINGS_FILE_SIZE + 1); },
            -2,
            954,
            "qvslib.cfg: it is larger than 256 KB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder with a valid configuration for each case, so that prepare() breaks one
        // thing and no case inherits the damage of another.
        QTemporaryDir shared;
        m_library->SetPath(shared.path(), false);
        ASSERT_TRUE(m_library->WriteConfigFile(false, QString()));
        c.prepare(shared.path());
        m_prompt->ClearShown();
        // Optional because one case alone logs a warning; it has to exist before Access() runs,
        // which is where the file is read.
        std::optional<CExpectWarning> warning;
        if (c.warning)
            warning.emplace(QString::fromLatin1(c.warning));

        EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, true, false, false));
        EXPECT_EQ(m_library->GetResult(), c.result);
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(c.message));
    }
}

TEST_F(SharedLibraryTest, LibrarySettingsLargerThanASettingsFileAreNeitherReadNorReplaced)
{
    // The library is switched on and confirmed first, so the later false can come only from the
    // size of the file and not from a setting that was never written.
    ASSERT_TRUE(SetSharedLibraryEnabled(true));
    ASSERT_TRUE(IsSharedLibraryEnabled());
    ASSERT_TRUE(QFile::resize(GetLibConfigPath(), CProfileFile::MAX_SETTINGS_FILE_SIZE + 1));
    const CExpectWarning tooLarge(u"LibConfig.dat: it is larger than 256 KB"_s);
    const QByteArray before = [] {
        QFile file(GetLibConfigPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_FALSE(IsSharedLibraryEnabled());
    QString reason;
    // Writing one value means rewriting a file that could not be read, which would lose its other
    // settings. The call has to refuse, and the reason names the file and the limit.
    EXPECT_FALSE(SetSharedLibraryNotifyTimeStamp(7, &reason));
    EXPECT_TRUE(reason.contains(GetLibConfigPath()) && reason.contains(u"larger than 256 KB"_s))
        << reason.toStdString();
    QFile file(GetLibConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before); // not printed: 256 KB
}

TEST_F(SharedLibraryTest, DescriptionIsComparedWithoutCase)
{
    CreateSharedFolder();
    ASSERT_TRUE(WriteProfileString(
        ConfigFile(Shared()), u"General"_s, u"Description"_s, u"QUILLESTRA SHARED LIBRARY CONFIGURATION FILE"_s));
    EXPECT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
}

TEST_F(SharedLibraryTest, CompareInstallTimeFollowsTheStamps)
{
    m_library->SetPath(Shared(), false);
    ASSERT_TRUE(m_library->WriteConfigFile(false, QString()));
    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
    // The configuration exists but has no update stamp yet, which is kept apart from the results
    // 1, 0 and -1 of a real comparison.
    EXPECT_EQ(m_library->CompareInstallTime(), -2) << "never marked";

    ASSERT_TRUE(m_library->WriteLastUpdate(QString()));
    // WriteLastUpdate() changes the file, and this second Access() loads the new stamp before it
    // is compared.
    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
    EXPECT_EQ(m_library->CompareInstallTime(), 1) << "never downloaded";
    EXPECT_EQ(m_library->CompareNotifyTime(), 1);
    // An update marked with an empty comment gets the text of string 891 instead.
    EXPECT_EQ(m_library->GetComments(), LoadResString(891));

    const quint32 stamp = m_library->GetLastUpdateStamp();
    SetSharedLibraryTimeStamp(stamp);
    SetSharedLibraryNotifyTimeStamp(stamp);
    EXPECT_EQ(m_library->CompareInstallTime(), 0);
    EXPECT_EQ(m_library->CompareNotifyTime(), 0);
    // The local stamp is read at the time of the comparison, so no new Access() is needed. A local
    // stamp 10 seconds above the shared one gives -1.
    SetSharedLibraryTimeStamp(stamp + 10);
    EXPECT_EQ(m_library->CompareInstallTime(), -1) << "the shared folder was rolled back";
}

TEST_F(SharedLibraryTest, DownloadCopiesNewAndChangedFilesAndReportsLocalOnlyOnes)
{
    CreateSharedFolder();
    // A fixed time for both folders, so a pair of files differs only where a line below makes it:
    // Newer by 60 seconds, Bigger by its size at the same time, and Same in neither.
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7));
    WriteLibraryFile(Shared(), u"New.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Shared(), u"Newer.qvd"_s, CHECKLIST, time.addSecs(60));
    WriteLibraryFile(Library(), u"Newer.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Shared(), u"Bigger.qvd"_s, CHECKLIST + "; more\r\n", time);
    WriteLibraryFile(Library(), u"Bigger.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Shared(), u"Same.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Library(), u"Same.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Library(), u"Mine.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Shared(), u"Plant.rmd"_s, RiskSystemContent("Plant"), time);

    ASSERT_TRUE(m_library->DownloadUpdate());

    ASSERT_TRUE(m_ui.done.has_value());
    EXPECT_EQ(m_ui.done->checklists, 3) << "new, newer and bigger";
    EXPECT_EQ(m_ui.done->riskSystems, 1);
    EXPECT_EQ(m_ui.done->copiedChecklists, 3);
    EXPECT_EQ(m_ui.done->localChecklists, 1);
    // Files found only in the local library are reported by name without the extension, and they
    // are not counted among the files to copy.
    EXPECT_EQ(m_ui.localOnlyChecklists, QStringList{u"Mine"_s});
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"New.qvd"_s)));
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"Plant.rmd"_s)));
    EXPECT_EQ(ReadFile(u"Bigger.qvd"_s), CHECKLIST + "; more\r\n");
    // Newer and Bigger replace local files and are asked about; New and Plant have no target, so
    // they raise no question.
    EXPECT_EQ(m_ui.copyQuestions.size(), 2) << "the changed files' targets existed";
    EXPECT_EQ(m_library->CompareInstallTime(), 0) << "the stamps were recorded";
    EXPECT_NE(GetSharedLibraryInstallTimeStamp(), 0u);
}

// The copies keep the shared files' times, so the next check finds them all up to date.
TEST_F(SharedLibraryTest, ADownloadedLibraryHasNothingToCopyAtTheNextCheck)
{
    CreateSharedFolder();
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7));
    WriteLibraryFile(Shared(), u"Press.qvd"_s, CHECKLIST, time);
    // The shared Saw is 40 days older than the local one and is still copied: a different time is
    // enough, it need not be a later one.
    WriteLibraryFile(Shared(), u"Saw.qvd"_s, CHECKLIST, time.addDays(-40));
    WriteLibraryFile(Library(), u"Saw.qvd"_s, CHECKLIST, time);
    WriteLibraryFile(Shared(), u"Plant.rmd"_s, RiskSystemContent("Plant"), time.addSecs(1));
    ASSERT_TRUE(m_library->DownloadUpdate());
    ASSERT_TRUE(m_ui.done.has_value());
    ASSERT_EQ(m_ui.done->copiedChecklists + m_ui.done->copiedRiskSystems, 3);
    for (const QString &name : {u"Press.qvd"_s, u"Saw.qvd"_s, u"Plant.rmd"_s})
        EXPECT_EQ(QFileInfo(LibraryFile(name)).lastModified(), QFileInfo(Shared() + u'/' + name).lastModified())
            << name.toStdString();

    // The report and the questions of the first run are cleared, so the checks below cannot pass
    // or fail on old values.
    m_ui.done.reset();
    m_ui.copyQuestions.clear();
    ASSERT_TRUE(m_library->DownloadUpdate());
    ASSERT_TRUE(m_ui.done.has_value());
    EXPECT_EQ(m_ui.done->checklists, 0);
    EXPECT_EQ(m_ui.done->riskSystems, 0);
    EXPECT_TRUE(m_ui.copyQuestions.isEmpty());
}

TEST_F(SharedLibraryTest, CancelledDownloadRecordsNoStamps)
{
    CreateSharedFolder();
    WriteLibraryFile(Shared(), u"A.qvd"_s, CHECKLIST + "; shared\r\n");
    WriteLibraryFile(Library(), u"A.qvd"_s, CHECKLIST);
    m_ui.copyAnswer = 0; // cancels in the target-exists dialog

    // Cancelling is not a failure of the call: it returns true, and the cancellation shows in the
    // result flags of the report.
    ASSERT_TRUE(m_library->DownloadUpdate());
    ASSERT_TRUE(m_ui.done.has_value());
    // The stamp stays at 0 because recording it would make CompareInstallTime() give 0 and hide an
    // update that was not copied.
    EXPECT_TRUE(m_ui.done->result & LibraryCopyResult::CANCELLED);
    EXPECT_EQ(GetSharedLibraryTimeStamp(), 0u);
    EXPECT_EQ(m_library->CompareInstallTime(), 1) << "the update is offered again";
}

TEST_F(SharedLibraryTest, UploadCopiesIntoTheSharedLibraryAndAsksBeforeReplacingALockedChecklist)
{
    CreateSharedFolder();
    WriteLibraryFile(Library(), u"New.qvd"_s, CHECKLIST);
    WriteLibraryFile(Library(), u"Locked.qvd"_s, CHECKLIST + "; mine\r\n");
    WriteLibraryFile(Shared(), u"Locked.qvd"_s, CHECKLIST);
    const QString password = u"KEY"_s;
    // The password is set on the shared copy, since it is the target's lock that makes the upload
    // ask. New has no target there and goes through without a question.
    ASSERT_TRUE(WriteLibraryFileSecurity(Shared() + u"/Locked.qvd"_s, true, &password));
    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_WRITE, true, false, false));

    const unsigned result = m_library->Upload({u"New"_s, u"Locked"_s}, {});

    EXPECT_TRUE(result & LibraryCopyResult::FINISHED);
    // The result holds flags and a count in one number, so Copied() takes the count out: New and
    // Locked make 2.
    EXPECT_EQ(LibraryCopyResult::Copied(result), 2);
    ASSERT_EQ(m_ui.copyQuestions.size(), 1);
    EXPECT_EQ(m_ui.copyQuestions[0].name, u"Locked"_s);
    EXPECT_EQ(m_ui.copyQuestions[0].targetLocation, LibraryLocation::SHARED_LIBRARY);
    EXPECT_TRUE(QFileInfo::exists(Shared() + u"/New.qvd"_s));
}
