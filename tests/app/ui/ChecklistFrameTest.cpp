#include "app/ui/MainFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/AutoSaveDecision.h"
#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/QtStartupUi.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/profile/Profile.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSamples = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples");

// The mode that reads and writes every list.
constexpr int ALL_LISTS = 3;

class CNoDialogs final : public IFrameDialogs
{
public:
    bool ShowSplash(int, std::function<void()>) override { return false; }
    bool RunWelcomeFlow(QWidget *) override { return true; }
    void FileNew(QWidget *) override { }
    AutoSaveAnswer AskAutoSave(QWidget *, const QString &, int) override { return AutoSaveAnswer::Skip; }
    void ShowAbout(QWidget *, bool) override { }
};

class CNoOpener final : public IAttachmentOpener
{
public:
    bool Open(const QString &) override { return false; }
};

} // namespace

// The running program's frame and its active checklist, in settings, library and mutex folders of the
// test's own.
class ChecklistFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(u"data"_s)));
        SetMutexFolder(m_folder.filePath(u"mutex"_s));
        // A user who has started this installation before and wants no first-run set-up.
        for (const auto &[id, value] : {std::pair{2, 7}, {3, 7}, {63, 1}})
            m_settings.Store().SetValue(id, &value, nullptr);
        m_prompt->SetVisibleMainWindow(true);
    }
    void TearDown() override
    {
        m_app.reset();
        m_ui.reset();
        m_services.reset();
        DiscardActiveChecklist();
        SetMutexFolder(QString());
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    void Start()
    {
        m_services = std::make_unique<CProgramServices>();
        m_ui = std::make_unique<CQtStartupUi>(m_services->GetDocuments(), m_dialogs, m_opener);
        m_services->SetStartupUi(m_ui.get());
        m_app = std::make_unique<CQuillestraApp>(m_services->Get());
        m_ui->SetApplication(m_app.get());
        ASSERT_TRUE(m_app->InitInstance({u"-NoSplash"_s}));
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !m_app->IsStartupInProgress() && !m_app->IsReducedMenuShown(); }, 5000));
        ASSERT_NE(m_ui->GetMainFrame(), nullptr);
    }
    // The active checklist's file is one that cannot be written: its folder's path runs through a
    // regular file, which no permission (not even root's) makes writable.
    void BreakChecklistFile()
    {
        QFile blocker(m_folder.filePath(u"file"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        m_unwritable = m_folder.filePath(u"file/sub/x.qvd"_s);
        m_writable = m_folder.filePath(u"x.qvd"_s);
        ASSERT_TRUE(WriteProfileString(m_writable, u"General"_s, u"Description"_s, u"Test"_s));
        GetActiveChecklist().Load(ALL_LISTS, m_unwritable);
        m_prompt->ClearShown();
    }
    // A permanent change for the next save to write.
    static void Change(const QString &category)
    {
        GetActiveChecklist().AddItem(ChecklistLists::HAZARDS, category, false);
    }
    void FireTimer() { m_ui->GetMainFrame()->OnTimer(AutoSaveTimers::CHECKLIST); }
    qsizetype Reports()
    {
        qsizetype count = 0;
        for (const CScriptedPrompt::Shown &shown : m_prompt.Get().GetShown())
            count += shown.text.startsWith(u"The checklist could not be saved automatically"_s);
        return count;
    }

    QTemporaryDir m_folder;
    QByteArray m_previousDataHome;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CNoDialogs m_dialogs;
    CNoOpener m_opener;
    std::unique_ptr<CProgramServices> m_services;
    std::unique_ptr<CQtStartupUi> m_ui;
    std::unique_ptr<CQuillestraApp> m_app;
    QString m_unwritable;
    QString m_writable;
};

// The bundled sample opens in a library holding the checklist written with it: every user, task and
// hazard of the sample is a permanent entry of that checklist, so none shows as temporary.
TEST_F(ChecklistFrameTest, TheSampleOpensWithItsEntriesInTheSampleChecklist)
{
    const QString library = m_folder.filePath(u"Library"_s);
    ASSERT_TRUE(QDir().mkpath(library));
    ASSERT_TRUE(QFile::copy(kSamples + u"/Library/Sample.qvd"_s, library + u"/Sample.qvd"_s));
    const QString active = u"Sample.qvd"_s;
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active);
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString sample = m_folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSamples + u"/sample.qlx"_s, sample));
    ASSERT_TRUE(m_app->OpenDocumentFile(sample));
    const CQuillestraDoc *doc = m_services->GetDocuments().GetDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetAnalysisInfo(), nullptr);

    const CDynamicChecklist &checklist = GetActiveChecklist();
    EXPECT_EQ(checklist.GetActiveChecklistName(), u"Sample.qvd"_s);
    const auto expectPermanent = [&checklist](const CQVInfo &item, int list, const QString &group) {
        quint8 temporary = 1;
        EXPECT_GT(checklist.GetSubItemFlags(list, group, item.GetName(), &temporary, nullptr), 0)
            << qPrintable(item.GetName());
        EXPECT_EQ(temporary, 0) << qPrintable(item.GetName());
        EXPECT_EQ(item.GetState() & 0xFF, 0) << qPrintable(item.GetName());
    };
    int hazards = 0;
    const CQVChildArray &users = doc->GetAnalysisInfo()->GetChildren();
    ASSERT_GT(users.GetSize(), 0);
    for (int u = 0; u < users.GetSize(); ++u) {
        const CQVInfo &user = *users.GetAt(u);
        expectPermanent(user, ChecklistLists::USERS, QString());
        for (int t = 0; t < user.GetChildren().GetSize(); ++t) {
            const CQVInfo &task = *user.GetChildren().GetAt(t);
            expectPermanent(task, ChecklistLists::TASKS, task.GetTypeLabel());
            for (int h = 0; h < task.GetChildren().GetSize(); ++h, ++hazards) {
                const CQVInfo &hazard = *task.GetChildren().GetAt(h);
                expectPermanent(hazard, ChecklistLists::HAZARDS, hazard.GetTypeLabel());
            }
        }
    }
    EXPECT_GT(hazards, 0);
}

TEST_F(ChecklistFrameTest, AFailedAutoSaveIsReportedOnceUntilASaveSucceeds)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(BreakChecklistFile());
    Change(u"Mechanical"_s);
    FireTimer();
    ASSERT_EQ(Reports(), 1);
    EXPECT_TRUE(m_prompt.Get().GetShown().first().text.contains(u"Its changes are kept"_s));
    EXPECT_TRUE(GetActiveChecklist().HasChanges());

    // Failing again, with or without further changes, stays quiet; the timer keeps running.
    FireTimer();
    Change(u"Electrical"_s);
    FireTimer();
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(GetActiveChecklist().HasChanges());
    EXPECT_TRUE(m_ui->GetMainFrame()->IsTimerActive(AutoSaveTimers::CHECKLIST));

    // The file can be written again: the kept changes are saved, silently.
    GetActiveChecklist().SetFilePath(m_writable);
    FireTimer();
    EXPECT_EQ(Reports(), 1);
    EXPECT_FALSE(GetActiveChecklist().HasChanges());
    QFile saved(m_writable);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_TRUE(content.contains("Mechanical") && content.contains("Electrical")) << content.constData();

    // A failure after that success is news again.
    GetActiveChecklist().SetFilePath(m_unwritable);
    Change(u"Thermal"_s);
    FireTimer();
    FireTimer();
    EXPECT_EQ(Reports(), 2);
}
