// The worker thread's life: busy state, release while busy, per-request wait texts, the private copy
// of the configuration file. A slow share is a gate the worker waits at before it reads "qvslib.cfg",
// so that a test decides when the worker may go on.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryRequest.h"
#include "platform/profile/Profile.h"
#include "tests/library/SharedLibraryTestSupport.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST_F(SharedLibraryTest, BusyFromTheStartUntilTheWorkerEnds)
{
    CreateSharedFolder();
    CBlockedSharedFolder shared;
    m_library->SetPathOverride(shared.Path());
    std::atomic<bool> finished = false;
    ASSERT_TRUE(
        m_library->BeginAccess(CSharedLibrary::MODE_BACKGROUND, false, false, false, [&finished] { finished = true; }));
    ASSERT_TRUE(m_library->IsBusy());

    // A second request, on the same object, waits for the first one's worker.
    EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, true, false, false));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(894));

    shared.Release();
    JoinSharedLibWorkers();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(m_library->IsBusy());
    EXPECT_EQ(m_library->EndAccess(), 1);
    EXPECT_EQ(m_library->GetLastUpdateStamp(), 5u);
    m_library->SetPathOverride(QString());
    EXPECT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false)) << "free again";
}

TEST_F(SharedLibraryTest, RequestsThatEndAtOnceNeverLeaveTheObjectBusy)
{
    CreateSharedFolder();
    // A worker may end before its caller has looked: the object must not stay busy after it.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_BACKGROUND, true, false, false)) << "request " << i;
        ASSERT_FALSE(m_library->IsBusy());
    }
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(SharedLibraryTest, CancelledWaitLeavesTheWorkerToEndAlone)
{
    // The windowless wait "dialog" here is cancelled at once.
    struct CCancellingUi final : public ISharedLibraryUi
    {
        CCancellingUi()
            : previous(InstallSharedLibraryUi(this))
        {
        }
        ~CCancellingUi() override { InstallSharedLibraryUi(previous); }
        bool RunWaitDialog(CSharedLibRequest &) override { return false; }
        ISharedLibraryUi *previous;
    } ui;
    CBlockedSharedFolder shared;
    m_library->SetPathOverride(shared.Path());

    EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_DOWNLOAD_DIALOG, true, false, false));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "a cancel shows nothing";
    EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, true, false, false)) << "retried at once";
    EXPECT_EQ(m_prompt->GetShown().size(), 1);

    // Released while its worker still runs: the object goes now, the worker later.
    ReleaseSharedLibrary(m_library);
    m_library = CreateSharedLibrary();
    shared.Release();
    JoinSharedLibWorkers();
}

TEST_F(SharedLibraryTest, WaitTextsGoToTheirOwnRequest)
{
    // Records what reaches the wait dialog of the request that shows one.
    struct CRecordingUi final : public ISharedLibraryUi
    {
        CRecordingUi()
            : previous(InstallSharedLibraryUi(this))
        {
        }
        ~CRecordingUi() override { InstallSharedLibraryUi(previous); }
        bool RunWaitDialog(CSharedLibRequest &request) override
        {
            request.SetWaitTextListener([this](const QString &text, const QString &) {
                std::lock_guard lock(mutex);
                texts.append(text);
            });
            listening = true;
            const bool finished = request.WaitFor(-1);
            request.DetachListeners();
            return finished;
        }
        ISharedLibraryUi *previous;
        std::atomic<bool> listening = false;
        std::mutex mutex;
        QStringList texts;
    } ui;
    CreateSharedFolder();
    CBlockedSharedFolder blocked;
    CSharedLibrary *other = CreateSharedLibrary();
    other->SetPathOverride(blocked.Path());
    std::thread waiting([other] { other->Access(CSharedLibrary::MODE_DOWNLOAD_DIALOG, false, false, true); });
    while (!ui.listening)
        std::this_thread::yield();

    // Another object's requests, run meanwhile, leave the first request's wait dialog alone.
    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, true));
    ASSERT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));

    blocked.Release();
    waiting.join();
    ReleaseSharedLibrary(other);
    EXPECT_EQ(ui.texts, QStringList{u"Please wait. Processing files..."_s});
}

TEST_F(SharedLibraryTest, WorkerScansTheLibraryFolderTakenAtTheStart)
{
    CreateSharedFolder();
    WriteLibraryFile(Library(), u"Plant.rmd"_s, RiskSystemContent("Plant"));
    CBlockedSharedFolder blocked;
    WriteLibraryFile(blocked.Path(), u"Shared.rmd"_s, RiskSystemContent("Shared"));
    m_library->SetPathOverride(blocked.Path());
    const QString libraryAtStart = Library();
    ASSERT_TRUE(m_library->BeginAccess(CSharedLibrary::MODE_BACKGROUND, false, false, true, nullptr));

    // The user interface moves on to another library folder while the worker waits.
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.path();
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
    ReloadLibraryFolder();
    // Risk scoring systems are read on this thread too, at the same time as the worker reads its own.
    CLibraryCatalog here(libraryAtStart);
    blocked.Release();
    here.QuickScan(false);
    JoinSharedLibWorkers();

    ASSERT_EQ(m_library->EndAccess(), 1);
    EXPECT_EQ(m_library->GetLocalCatalog().GetFolder(), libraryAtStart);
    CRiskSystemFileEntry entry;
    EXPECT_TRUE(m_library->GetLocalCatalog().FindRiskSystem(u"Plant"_s, entry));
    EXPECT_EQ(entry.description, u"Plant"_s);
    EXPECT_TRUE(m_library->GetSharedCatalog().FindRiskSystem(u"Shared"_s, entry));
}

TEST_F(SharedLibraryTest, ConfigurationCopyIsPrivateAndAlwaysRemoved)
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    {
        CreateSharedFolder();
        std::unique_ptr<QTemporaryFile> copy = CopySharedLibConfigPrivately(Shared() + u"/qvslib.cfg"_s);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->fileName().startsWith(temp.path() + u"/qlx"_s));
        struct stat info = {};
        ASSERT_EQ(stat(copy->fileName().toLocal8Bit().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "the copy holds the administrative password";
        copy.reset();
        EXPECT_TRUE(QDir(temp.path()).isEmpty());

        // Valid, invalid and unreadable files: no copy stays behind.
        EXPECT_TRUE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
        WriteProfileString(Shared() + u"/qvslib.cfg"_s, u"General"_s, u"Description"_s, u"Other"_s);
        EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
        EXPECT_EQ(m_library->GetResult(), -2);
        QFile::setPermissions(Shared() + u"/qvslib.cfg"_s, QFileDevice::WriteOwner);
        {
            // A user who may read every file (root) reads it all the same.
            std::optional<CExpectWarning> unreadable;
            if (::geteuid() != 0)
                unreadable.emplace(u"qvslib.cfg"_s);
            EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
        }
        EXPECT_TRUE(QDir(temp.path()).isEmpty()) << QDir(temp.path()).entryList().join(u' ').toStdString();
    }
    qputenv("TMPDIR", previousTemp);
}

TEST_F(SharedLibraryTest, ConfigurationThatIsNoRegularFileIsNotRead)
{
    // Anyone who may write the shared folder can put these there; a read without end would take
    // every client down at its start-up check.
    CreateSharedFolder();
    const QString config = Shared() + u"/qvslib.cfg"_s;
    ASSERT_TRUE(QFile::remove(config));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, config));
    {
        CExpectWarning refused(u"qvslib.cfg: it is not a regular file"_s);
        EXPECT_FALSE(m_library->Access(CSharedLibrary::MODE_CHECK, false, false, false));
    }
    EXPECT_EQ(m_library->GetResult(), -2);
    QString reason;
    EXPECT_FALSE(CopySharedLibConfigPrivately(config, &reason));
    EXPECT_EQ(reason, u"Cannot read %1: it is not a regular file."_s.arg(config));
}

TEST_F(SharedLibraryTest, CancelledDownloadCountsExcludePictures)
{
    CreateSharedFolder();
    for (const char *name : {"A", "B", "C"})
        WriteLibraryFile(Shared(), QString::fromLatin1(name) + u".qvd"_s, "[General]\r\n");
    WriteLibraryFile(Shared(), u"Plant.rmd"_s, RiskSystemContent("Plant"));
    WriteLibraryFile(Shared(), u"Plant.png"_s, "picture");
    WriteLibraryFile(Shared(), u"Press.rmd"_s, RiskSystemContent("Press"));
    WriteLibraryFile(Shared(), u"Press.png"_s, "picture");
    // Press's picture is there already: the question about it is cancelled, after Plant's picture.
    WriteLibraryFile(Library(), u"Press.png"_s, "old picture");
    m_ui.copyAnswer = 0;

    ASSERT_TRUE(m_library->DownloadUpdate());
    ASSERT_TRUE(m_ui.done.has_value());
    const SSharedLibDoneCounts &done = *m_ui.done;
    ASSERT_TRUE(done.result & LibraryCopyResult::CANCELLED);
    EXPECT_EQ(LibraryCopyResult::Copied(done.result), 6) << "3 checklists, 2 systems and a picture";
    EXPECT_EQ(done.checklists, 3);
    EXPECT_EQ(done.riskSystems, 2);
    EXPECT_EQ(done.skippedChecklists, 0);
    EXPECT_EQ(done.skippedRiskSystems, 0) << "every checklist and system was copied";
}

TEST(SharedLibDoneCounts, CancelCountsUnreachedItemsAsSkipped)
{
    SSharedLibDoneCounts counts;
    counts.result = LibraryCopyResult::CANCELLED | 1;
    counts.checklists = 3;
    counts.riskSystems = 2;
    counts.copiedChecklists = 1;
    counts.CountUnreachedAsSkipped();
    EXPECT_EQ(counts.skippedRiskSystems, 2);
    EXPECT_EQ(counts.skippedChecklists, 2);
}
