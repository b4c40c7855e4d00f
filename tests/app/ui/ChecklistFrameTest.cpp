#include "app/ui/MainFrame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/AutoSaveDecision.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryImages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/ChecklistReadOnlyDlg.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "library/ui/QtChecklistDialogs.h"
#include "platform/profile/Profile.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/ImageListManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSamples = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples");

// The mode that reads and writes every list.
constexpr int ALL_LISTS = 3;

} // namespace

// The running program's frame and its active checklist.
class ChecklistFrameTest : public ProgramTestBase
{
protected:
    void Start() { ProgramTestBase::Start({u"-NoSplash"_s}); }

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

    QString m_unwritable;
    QString m_writable;
};

// The bundled sample opened with the checklist written with it active: every user, task and hazard
// of the sample is a permanent entry of that checklist, so none shows as temporary.
TEST_F(ChecklistFrameTest, TheSampleOpensWithItsEntriesInTheSampleChecklist)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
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

// The Library menu names the checklist and risk scoring system in use and shows their marks: the
// padlock of the locked sample checklist, and the plain picture of the analysis's unlocked system.
TEST_F(ChecklistFrameTest, LibraryMenuShowsTheMarksOfTheFilesInUse)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString password = u"KEY"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(library + u"/Sample.qvd"_s, true, &password));
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto imageOf = [](int list, int index) {
        return GetImageListManager().GetImageList(list)->GetImage(index).toImage();
    };
    const auto shownImage = [](const QAction *action) {
        const QList<QSize> sizes = action->icon().availableSizes();
        return sizes.isEmpty() ? QImage() : action->icon().pixmap(sizes.first()).toImage();
    };
    const QImage lockedChecklist = imageOf(10, GetLibraryFileImage(true, false, true));

    QString menu;
    const QAction *checklist = OpenMenuCommand(*Frame(), 32907, &menu);
    ASSERT_NE(checklist, nullptr);
    EXPECT_EQ(menu, u"&Library"_s);
    // No analysis is open: the library's entry names it, as the library names its checklists.
    EXPECT_EQ(checklist->text(), u"Sample"_s);
    EXPECT_EQ(shownImage(checklist), lockedChecklist);

    const QString sample = m_folder.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSamples + u"/sample.qlx"_s, sample));
    ASSERT_TRUE(m_app->OpenDocumentFile(sample));
    const CRiskModelBase *system = m_services->GetDocuments().GetDocument()->GetRiskModel();
    ASSERT_NE(system, nullptr);
    checklist = OpenMenuCommand(*Frame(), 32907);
    EXPECT_EQ(checklist->text(), u"Sample"_s);
    EXPECT_EQ(shownImage(checklist), lockedChecklist);
    const QAction *riskSystem = OpenMenuCommand(*Frame(), 32908);
    ASSERT_NE(riskSystem, nullptr);
    EXPECT_EQ(riskSystem->text(), system->GetName());
    EXPECT_EQ(shownImage(riskSystem), imageOf(11, GetLibraryItemImage(true, false, false, false)));
    EXPECT_NE(shownImage(riskSystem), imageOf(11, GetLibraryItemImage(true, false, false, true)));
}

// The sample opened, without a question, with the read-only checklist it names for this run only; its
// first permanent entry goes into a custom copy made active. The analysis saved then names the copy,
// so it opens again with the copy and without a question.
TEST_F(ChecklistFrameTest, AnAnalysisSavedAfterACustomCopyNamesTheCopy)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString named = library + u"/quillestra short list.qvd"_s;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/library/quillestra short list.qvd"), named));
    QFile::setPermissions(named, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(WriteLibraryFileSecurity(named, true, nullptr));
    const int withoutQuestion = 1;
    m_settings.Store().SetValue(31, &withoutQuestion, nullptr);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"sample.qlx"_s));
    ASSERT_EQ(GetActiveChecklist().GetActiveChecklistName(), u"quillestra short list.qvd"_s);
    ASSERT_TRUE(GetActiveChecklist().IsReadOnly());

    CQtChecklistDialogs dialogs;
    IChecklistDialogs *previous = InstallChecklistDialogs(&dialogs);
    const auto restore = qScopeGuard([previous] { InstallChecklistDialogs(previous); });
    OnNextModal<CChecklistReadOnlyDlg>([](CChecklistReadOnlyDlg *readOnly) {
        FindControl<QRadioButton>(readOnly, CChecklistReadOnlyDlg::IDC_SAVE_COPY)->setChecked(true);
        OnNextModal<CNewChecklistNameDlg>([](CNewChecklistNameDlg *name) {
            auto *edit = FindControl<QLineEdit>(name, CNewChecklistNameDlg::IDC_NAME);
            edit->selectAll();
            QTest::keyClicks(edit, u"Cust2"_s);
            name->accept();
        });
        readOnly->accept();
    });
    ASSERT_TRUE(EnsureChecklistEditable());
    Change(u"Pneumatic"_s);
    Frame()->UpdateCommands();
    Frame()->GetCommand(FrameCommands::SAVE)->trigger();
    ASSERT_TRUE(m_app->OnFileClose());

    ASSERT_TRUE(m_app->OpenDocumentFile(m_folder.filePath(u"sample.qlx"_s)));
    const CQuillestraDoc *doc = m_services->GetDocuments().GetDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetAnalysisInfo(), nullptr);
    EXPECT_EQ(doc->GetAnalysisInfo()->GetChecklistName(), u"Cust2.qvd"_s);
    EXPECT_EQ(GetActiveChecklist().GetActiveChecklistName(), u"Cust2.qvd"_s);
    EXPECT_GE(GetActiveChecklist().FindItem(ChecklistLists::HAZARDS, u"Pneumatic"_s), 0);
}
