/*
 * Runs the program's start-up inside the test process and drives the main window through its
 * commands, keys, timers and stored placement. Start() wires services, start-up interface and
 * application together and calls InitInstance; after that the frame still shows its placeholder
 * and the reduced menu, until FinishStartup() has let the event loop do the rest. Answers are
 * queued in the scripted prompt or set in the recorded dialogs before the command that asks for
 * them, and the recorded counts and lists are read afterwards. Settings, data folder and mutex
 * folder are redirected before any part of the program is created.
 */
#include "app/ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <gtest/gtest.h>

#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/AnalysisDocuments.h"
#include "app/FramePlacement.h"
#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/QtStartupUi.h"
#include "assessment/AssessmentPage.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/Registry.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/app/LaterVersionTexts.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingHelp.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/SheetPage.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

// Opened in place only where the analysis is not changed; tests that change or save one work on a
// file made by CopySample().
const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

// The frame's dialogs, recorded; the splash stays up until the test ends it.
class CFakeDialogs final : public IFrameDialogs
{
public:
    // Keeps the callback instead of calling it. With the default answer false the start-up goes on
    // by itself; with true it stays in progress until the test calls splashDone.
    bool ShowSplash(int, std::function<void()> done) override
    {
        splashDone = std::move(done);
        return splashShows;
    }
    // Opens no analysis, so the frame still shows its placeholder after the welcome flow has run.
    bool RunWelcomeFlow(QWidget *) override
    {
        ++welcomeFlows;
        return true;
    }
    void FileNew(QWidget *) override { ++fileNews; }
    // Answers at once with the preset value. As that is Save by default, an auto-save that gets as
    // far as asking also stores the analysis.
    AutoSaveAnswer AskAutoSave(QWidget *, const QString &title, int) override
    {
        autoSaveAsked << title;
        return autoSaveAnswer;
    }
    void ShowAbout(QWidget *, bool withBuild) override { abouts << withBuild; }

    bool splashShows = false;
    std::function<void()> splashDone;
    int welcomeFlows = 0;
    int fileNews = 0;
    QStringList autoSaveAsked;
    AutoSaveAnswer autoSaveAnswer = AutoSaveAnswer::Save;
    QList<bool> abouts;
};

// Reports success without starting another program, and keeps the path it was given.
class CFakeOpener final : public IAttachmentOpener
{
public:
    bool Open(const QString &path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;
};

} // namespace

// The program as main() puts it together, with the frame's dialogs recorded, in settings, library and
// mutex folders of the test's own.
class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The paths set below all lie in this folder. A fatal failure here keeps the test body
        // from running against the user's own data.
        ASSERT_TRUE(m_folder.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        // The environment takes bytes, hence encodeName. It is set here because Start() creates
        // the program's services only later, in the test body.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(u"data"_s)));
        SetMutexFolder(m_folder.filePath(u"mutex"_s));
        // A user who has started this installation before and wants no first-run set-up.
        for (const auto &[id, value] : {std::pair{2, 7}, {3, 7}, {63, 1}})
            SetNumber(id, value);
        m_prompt->SetVisibleMainWindow(true);
    }
    void TearDown() override
    {
        // Reverse order of Start(): the application was built from the services and is known to
        // the start-up interface, which in turn was built on the services' documents.
        m_app.reset();
        m_ui.reset();
        m_services.reset();
        DiscardActiveChecklist();
        SetMutexFolder(QString());
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    // Writes straight to the scoped store, so it can be used before Start() to shape the start-up
    // and also between two actions of a running program.
    void SetNumber(int id, int value) { m_settings.Store().SetValue(id, &value, nullptr); }

    // Returns what InitInstance says: false when the start is given up, for instance because an
    // updater is at work. True does not mean that the start-up is over; FinishStartup() waits for
    // that.
    bool Start(const QStringList &arguments)
    {
        m_services = std::make_unique<CProgramServices>();
        m_ui = std::make_unique<CQtStartupUi>(m_services->GetDocuments(), m_dialogs, m_opener);
        m_services->SetStartupUi(m_ui.get());
        m_app = std::make_unique<CQuillestraApp>(m_services->Get());
        // The interface and the application need each other: the application is made from services
        // that already name the interface, so the interface gets its pointer afterwards, but still
        // before InitInstance.
        m_ui->SetApplication(m_app.get());
        return m_app->InitInstance(arguments);
    }
    // Lets the posted start-up continuation run.
    bool FinishStartup()
    {
        // Turns the event loop until the start has ended and the full menu has replaced the
        // reduced one. After five seconds it gives up and returns false, so callers assert on the
        // result.
        return QTest::qWaitFor([this] { return !m_app->IsStartupInProgress() && !m_app->IsReducedMenuShown(); }, 5000);
    }
    // Null when the start was given up before a window was made, so a test has to check Start()
    // before it uses the frame.
    CMainFrame *Frame() const { return m_ui->GetMainFrame(); }
    CQuillestraDoc *Document() const { return m_services->GetDocuments().GetDocument(); }
    bool Enabled(int id)
    {
        // An action keeps the state it was last given, so the commands are refreshed before the
        // state is read.
        Frame()->UpdateCommands();
        return Frame()->GetCommand(id)->isEnabled();
    }
    QString CopySample(const QString &name)
    {
        const QString path = m_folder.filePath(name);
        QFile::copy(kSample, path);
        // QFile::copy also copies the permissions, and a copy of a read-only sample could not be
        // saved. It does not overwrite a file either, so a name can be used only once in a test.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    QTemporaryDir m_folder;
    QByteArray m_previousDataHome;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    // Declared before m_ui, which is built with both, so that they outlive it when the fixture is
    // destroyed.
    CFakeDialogs m_dialogs;
    CFakeOpener m_opener;
    std::unique_ptr<CProgramServices> m_services;
    std::unique_ptr<CQtStartupUi> m_ui;
    std::unique_ptr<CQuillestraApp> m_app;
};

// Checks both stages: after Start() the window is visible but empty, and the named file is opened
// only by the rest of the start-up, which needs the event loop.
TEST_F(MainFrameTest, OpensTheAnalysisNamedOnTheCommandLineOnceStartupEnds)
{
    ASSERT_TRUE(Start({kSample}));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    EXPECT_TRUE(Frame()->IsReducedMenuShown());
    EXPECT_EQ(Frame()->menuBar()->actions().size(), 8);

    ASSERT_TRUE(FinishStartup());
    EXPECT_FALSE(Frame()->IsPlaceholderShown());
    EXPECT_FALSE(Frame()->IsReducedMenuShown());
    const auto *view = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_NE(view->GetDocument()->GetAnalysisInfo(), nullptr);
    EXPECT_TRUE(Frame()->windowTitle().startsWith(u"sample.qlx"_s));
    // The check of the risk system may come after the analysis is already on show, so it is waited
    // for; it must have run exactly once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Frame()->GetRiskSystemChecks() == 1; }, 2000));
    EXPECT_EQ(m_dialogs.welcomeFlows, 0);
}

// An empty library makes a first run; the analysis the user named opens all the same, without the
// welcome dialog in its place.
TEST_F(MainFrameTest, FirstRunStillOpensTheAnalysisNamedOnTheCommandLine)
{
    // Replaces the 1 that SetUp stored under this number, which is what makes the start below
    // count as a first run. It has to come before Start().
    SetNumber(63, 0);
    ASSERT_TRUE(Start({CopySample(u"press.qlx"_s)}));
    ASSERT_TRUE(FinishStartup());
    EXPECT_TRUE(m_app->IsFirstRun());
    EXPECT_FALSE(Frame()->IsPlaceholderShown());
    EXPECT_TRUE(Frame()->windowTitle().startsWith(u"press.qlx"_s));
    EXPECT_EQ(m_dialogs.welcomeFlows, 0);
    EXPECT_EQ(m_dialogs.fileNews, 0);
}

// The same Ctrl+N is sent before and after the splash. It must do nothing the first time and reach
// File New the second time, which shows that the start-up stopped it and not a missing shortcut.
TEST_F(MainFrameTest, StartupDropsClicksAndKeysUntilTheSplashEnds)
{
    m_dialogs.splashShows = true;
    ASSERT_TRUE(Start({}));
    // The window must be exposed and activated first; otherwise the keys could miss their command
    // for want of focus, and the test would pass without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Frame()->activateWindow();
    QWidget *newButton =
        Frame()->findChild<QToolBar *>(u"StandardToolBar"_s)->widgetForAction(Frame()->GetCommand(NEW));
    ASSERT_NE(newButton, nullptr);
    QTest::mouseClick(newButton, Qt::LeftButton);
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(Frame(), Qt::Key_F1);
    // Runs what is still queued, so that a click or key that was only put off, not dropped, would
    // show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialogs.fileNews, 0);
    EXPECT_TRUE(m_app->IsStartupInProgress());

    ASSERT_TRUE(m_dialogs.splashDone);
    m_dialogs.splashDone();
    ASSERT_TRUE(FinishStartup());
    // No file was named, so the start ends in the welcome flow. It opens nothing here, and the
    // placeholder stays.
    EXPECT_EQ(m_dialogs.welcomeFlows, 1);
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.fileNews, 1);
}

// The desktop theme's icon where it has one, our own drawing where it has none; neither may look
// greyed out while the command is enabled.
TEST_F(MainFrameTest, ToolBarIconsComeFromTheThemeOrOurOwnDrawing)
{
    // A theme of one icon, a plain red document-open. Open must therefore take the theme's
    // picture, while the other tool bar commands find nothing in it and need the program's own
    // drawing.
    const QString theme = m_folder.filePath(u"icons/quilltest"_s);
    ASSERT_TRUE(QDir().mkpath(theme + u"/24x24/actions"_s));
    QFile index(theme + u"/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=quilltest\nDirectories=24x24/actions\n\n[24x24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(theme + u"/24x24/actions/document-open.png"_s));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // Set before Start(), so that the frame finds this theme when it makes its commands.
    QIcon::setThemeSearchPaths({m_folder.filePath(u"icons"_s)});
    QIcon::setThemeName(u"quilltest"_s);
    // The theme settings belong to the whole process. A destructor puts them back even when an
    // ASSERT leaves the test early.
    struct SRestore
    {
        QStringList paths;
        QString name;
        ~SRestore()
        {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(name);
        }
    } restore{searchPaths, themeName};

    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    EXPECT_EQ(Frame()->GetCommand(OPEN)->icon().pixmap(24).toImage().pixelColor(12, 12), QColor(Qt::red));
    auto *bar = Frame()->findChild<QToolBar *>(u"StandardToolBar"_s);
    ASSERT_NE(bar, nullptr);
    for (QAction *action : bar->actions()) {
        if (action->isSeparator() || action == Frame()->GetCommand(OPEN))
            continue;
        SCOPED_TRACE(action->text().toStdString());
        const QImage image = action->icon().pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        // A greyed-out look has no colour anywhere: some opaque pixel must be clearly coloured.
        bool coloured = false;
        // Grey has a saturation of 0 whatever its brightness. A pixel of (180, 90, 90) has a
        // saturation of about 127 and a value of 180, so it passes both limits and ends the
        // search.
        for (int y = 0; y < image.height() && !coloured; ++y) {
            for (int x = 0; x < image.width() && !coloured; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                coloured = pixel.alpha() > 128 && pixel.hsvSaturation() > 100 && pixel.value() > 60;
            }
        }
        EXPECT_TRUE(coloured);
    }
}

TEST_F(MainFrameTest, UpdaterAtWorkEndsTheStartWithoutAnyWindow)
{
    SetUpdateMutexBaseName(CQuillestraApp::PRODUCT_CODE);
    // The name must be built on the same base name that the start-up looks for, and the handle
    // must live until Start() has returned: holding it is what makes an updater seem to be at
    // work.
    const auto updater = CreateOpenMutex(false, GetUpdateMutexNames().GetName(UpdateMutexKind::Updater));
    ASSERT_TRUE(updater);
    EXPECT_FALSE(Start({kSample}));
    EXPECT_EQ(Frame(), nullptr);
    // Hidden top-level widgets may exist in the test process, so only visible ones count as a
    // window of this start.
    for (const QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(MainFrameTest, CommandsFollowWhetherAnAnalysisIsOpen)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    // Reports: the List reports need no analysis.
    for (const int id : {NEW, OPEN, EXIT, ABOUT, STATUS_BAR, HELP_TOPICS, REPORTS})
        EXPECT_TRUE(Enabled(id)) << id;
    for (const int id : {CLOSE, SAVE, SAVE_AS, ATTACHMENTS_BUTTON})
        EXPECT_FALSE(Enabled(id)) << id;
    // The command's number is kept on the action twice, as its data and as the property "id", and
    // both must agree.
    EXPECT_EQ(Frame()->GetCommand(SAVE)->data().toInt(), SAVE);
    EXPECT_EQ(Frame()->GetCommand(SAVE)->property("id").toInt(), SAVE);

    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"press.qlx"_s)));
    for (const int id : {CLOSE, SAVE, SAVE_AS, ATTACHMENTS_BUTTON})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(m_app->OnFileClose());
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    EXPECT_FALSE(Enabled(SAVE));
}

TEST_F(MainFrameTest, FailedOpenKeepsThePlaceholderAndChecksNoRiskSystem)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    const QString broken = m_folder.filePath(u"broken.qlx"_s);
    // A file that exists but cannot be read as an analysis, so the open fails on its content and
    // not on a missing path.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an analysis");
    file.close();

    EXPECT_FALSE(m_app->OpenDocumentFile(broken));
    EXPECT_FALSE(m_prompt->GetShown().isEmpty());
    // After a successful open the check of the risk system may come later from the event loop, so
    // the queue is run before its absence is tested.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
    EXPECT_EQ(Frame()->GetRiskSystemChecks(), 0);
}

// Names show literally in the menu; a file that no longer opens leaves the list, one whose opening the
// user cancelled stays.
TEST_F(MainFrameTest, RecentFilesShowTheirNamesAndDropFilesThatFail)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    const QString rd = CopySample(u"R&D.qlx"_s);
    const QString press = CopySample(u"press.qlx"_s);
    ASSERT_TRUE(m_app->OpenDocumentFile(rd));
    ASSERT_TRUE(m_app->OpenDocumentFile(press));
    // A reference to the live list, so the later checks see its current state without fetching it
    // again.
    const CRecentFileList &recent = m_services->GetDocuments().GetDocManager().GetRecentFileList();
    ASSERT_EQ(recent.GetPaths().size(), 2);

    QMenu *fileMenu = Frame()->menuBar()->actions().first()->menu();
    ASSERT_NE(fileMenu, nullptr);
    // The entries are brought up to date when the menu is about to show; the signal does that
    // without opening a menu, which would wait for the user.
    Q_EMIT fileMenu->aboutToShow();
    // The newest file comes first, so R&D.qlx, opened before press.qlx, is the second entry. Its
    // "&" is doubled to "R&&D.qlx", as Qt would otherwise take it for the mark of a shortcut
    // letter.
    EXPECT_EQ(Frame()->GetCommand(MRU_FIRST + 1)->text(), u"&2 "_s + QString(rd).replace(u"&"_s, u"&&"_s));
    EXPECT_TRUE(Frame()->GetCommand(MRU_FIRST + 1)->isVisible());
    EXPECT_FALSE(Frame()->GetCommand(MRU_FIRST + 2)->isVisible());

    // Modified, and the save prompt cancelled: nothing happens, the entry stays.
    Document()->GetAnalysisInfo()->SetName(u"Changed"_s);
    // Answers are queued before the command, because the prompt is asked and answered inside
    // trigger().
    m_prompt->QueueAnswer(PromptButtons::IDCANCEL);
    Frame()->GetCommand(MRU_FIRST + 1)->trigger();
    EXPECT_EQ(recent.GetPaths().size(), 2);
    EXPECT_EQ(Document()->GetPathName(), QFileInfo(press).absoluteFilePath());

    ASSERT_TRUE(QFile::remove(rd));
    // No gives up the change and lets press.qlx close before the missing file fails to open. So
    // the placeholder is left on show, and only the missing file leaves the list.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Frame()->GetCommand(MRU_FIRST + 1)->trigger();
    EXPECT_EQ(recent.GetPaths(), QStringList{QFileInfo(press).absoluteFilePath()});
    EXPECT_TRUE(Frame()->IsPlaceholderShown());
}

// Close and Exit whose save prompt is cancelled change nothing and tell nobody.
TEST_F(MainFrameTest, CancelledSavePromptKeepsTheAnalysis)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"press.qlx"_s)));
    Document()->GetAnalysisInfo()->SetName(u"Changed"_s);
    int broadcasts = 0;
    // Captures nothing and gets its counter through the context pointer; the same function and
    // pointer are needed again to unregister it.
    const ChangeCallback count = [](unsigned, void *context) { ++*static_cast<int *>(context); };
    RegisterChangeCallback(ChangeKinds::DOCUMENT_REPLACED, count, &broadcasts);

    m_prompt->QueueAnswer(PromptButtons::IDCANCEL);
    Frame()->GetCommand(CLOSE)->trigger();
    m_prompt->QueueAnswer(PromptButtons::IDCANCEL);
    Frame()->GetCommand(EXIT)->trigger();
    // One prompt for each command: the cancelled Close must not spare Exit its own question.
    EXPECT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FALSE(Frame()->IsPlaceholderShown());
    EXPECT_TRUE(Document()->IsModified());
    EXPECT_EQ(broadcasts, 0);
    // The counter is a local variable, so the registration must end before the test does. Only
    // EXPECTs stand in between, so this line is always reached; an ASSERT there could skip it.
    UnregisterChangeCallback(ChangeKinds::DOCUMENT_REPLACED, count, &broadcasts);
}

TEST_F(MainFrameTest, AttachmentsMenuListsTheFirstTwentyByName)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"press.qlx"_s)));
    std::vector<int> indexes;
    // No attachments: only "Attachments...".
    std::unique_ptr<QMenu> menu = Frame()->MakeAttachmentsMenu(&indexes);
    EXPECT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().last()->data().toInt(), SHOW_ATTACHMENT_PROPERTIES);

    const QString source = m_folder.filePath(u"note.txt"_s);
    QFile note(source);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("note");
    note.close();
    // The attachments added below get the indexes from here on, so the expected ones are counted
    // from this number.
    const int before = Document()->GetAttachmentCount();
    // Stored in reverse name order; one name with "&".
    for (int k = 24; k >= 0; --k)
        ASSERT_TRUE(Document()->AddAttachment(source, true, u"File %1.txt"_s.arg(k, 2, 10, QChar(u'0')), false));
    ASSERT_TRUE(Document()->AddAttachment(source, true, u"A&B.txt"_s, false));

    menu = Frame()->MakeAttachmentsMenu(&indexes);
    ASSERT_EQ(indexes.size(), 20u);
    EXPECT_EQ(menu->actions().first()->text(), u"A&&B.txt"_s);
    EXPECT_EQ(menu->actions().at(2)->text(), u"File 01.txt"_s);
    EXPECT_EQ(menu->actions().at(2)->data().toInt(), ATTACHMENT_FIRST + 2);
    QString name;
    // The vector leads from a menu position to the index in the document: position 2 is File
    // 01.txt, which was stored 23 places after "before".
    ASSERT_TRUE(Document()->GetAttachmentName(indexes[2], name));
    EXPECT_EQ(name, u"File 01.txt"_s);
    EXPECT_EQ(indexes[0], before + 25);
}

// Timer 1 is the periodic auto-save, 3 the retry that replaces it while a save has to wait, and 4
// the snooze. The test calls OnTimer itself, so it does not depend on real intervals.
TEST_F(MainFrameTest, AutoSaveWaitsWhileAnotherWindowIsInFront)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    const QString press = CopySample(u"press.qlx"_s);
    ASSERT_TRUE(m_app->OpenDocumentFile(press));
    EXPECT_TRUE(Frame()->IsTimerActive(1));

    // Unchanged: nothing to do, the timer runs on.
    Frame()->OnTimer(1);
    EXPECT_TRUE(Frame()->IsTimerActive(1));
    EXPECT_FALSE(Frame()->IsTimerActive(3));

    // The new name marks the analysis as modified; without a change the timer has nothing to save,
    // as just shown.
    Document()->GetAnalysisInfo()->SetName(u"Changed"_s);
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation comes from the window system and takes time. Without the wait the frame could
    // still count as the active window, and the save would go ahead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Frame()->OnTimer(1);
    EXPECT_FALSE(Frame()->IsTimerActive(1));
    EXPECT_TRUE(Frame()->IsTimerActive(3));
    EXPECT_TRUE(m_dialogs.autoSaveAsked.isEmpty());

    other.close();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    // The frame is in front again, so the retry asks and the preset answer Save stores the
    // analysis. Then the periodic timer takes over from the retry.
    Frame()->OnTimer(3);
    EXPECT_EQ(m_dialogs.autoSaveAsked, QStringList{u"press.qlx"_s});
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_FALSE(Frame()->IsTimerActive(3));
    EXPECT_TRUE(Frame()->IsTimerActive(1));

    // Wait: the snooze timer runs instead of the periodic one.
    Document()->GetAnalysisInfo()->SetName(u"Changed again"_s);
    m_dialogs.autoSaveAnswer = IFrameDialogs::AutoSaveAnswer::Wait;
    Frame()->OnTimer(1);
    EXPECT_TRUE(Frame()->IsTimerActive(4));
    EXPECT_FALSE(Frame()->IsTimerActive(1));
    EXPECT_TRUE(Document()->IsModified());
}

// A modal dialog of the program counts as another window in front, even while the frame keeps the
// activation (a dialog shown without taking it).
TEST_F(MainFrameTest, AutoSaveWaitsWhileAModalDialogIsOpen)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"press.qlx"_s)));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Document()->GetAnalysisInfo()->SetName(u"Changed"_s);

    QDialog dialog(Frame());
    // Keeps the activation with the frame. A test of the active window alone would then let the
    // auto-save through, so the open modal dialog has to be noticed by itself; the two asserts
    // below make sure of this set-up.
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    ASSERT_EQ(QApplication::activeWindow(), Frame());
    Frame()->OnTimer(1);
    EXPECT_TRUE(Frame()->IsTimerActive(3));
    EXPECT_TRUE(m_dialogs.autoSaveAsked.isEmpty());
    EXPECT_TRUE(Document()->IsModified());

    dialog.close();
    Frame()->OnTimer(3);
    EXPECT_EQ(m_dialogs.autoSaveAsked.size(), 1);
    EXPECT_FALSE(Document()->IsModified());
}

// Typing in a field of the frame is not interrupted: the auto-save waits while an editable field has
// the focus, with or without its prompt, and goes ahead once the focus has left it.
TEST_F(MainFrameTest, AutoSaveWaitsWhileAnEditHasTheFocus)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"press.qlx"_s)));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));

    // Children of the frame, which deletes them. They stay hidden until a row shows them, and a
    // hidden widget cannot take the focus.
    auto *line = new QLineEdit(Frame());
    auto *text = new QPlainTextEdit(Frame());
    auto *readOnly = new QLineEdit(Frame());
    readOnly->setReadOnly(true);
    const struct
    {
        const char *label;
        QWidget *focus;
        bool prompt;
        bool waits;
    } cases[] = {
        {"line_edit", line, true, true},
        {"line_edit_no_prompt", line, false, true},
        {"plain_text_edit", text, true, true},
        {"read_only_line_edit", readOnly, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // With 1 the auto-save asks first, with 0 it saves without a question. The wait for the
        // focus must hold in both cases.
        SetNumber(18, c.prompt ? 1 : 0);
        // Each row sets a name the analysis does not have yet, so it is modified again after the
        // save of the row before.
        Document()->GetAnalysisInfo()->SetName(QString::fromLatin1(c.label));
        c.focus->show();
        c.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.focus->hasFocus(); }, 1000));
        Frame()->OnTimer(1);
        EXPECT_EQ(Document()->IsModified(), c.waits);
        EXPECT_EQ(Frame()->IsTimerActive(3), c.waits);
        // Nothing can be typed into a read-only field, so that row has already been saved and
        // there is no retry to run.
        if (!c.waits)
            continue;
        c.focus->clearFocus();
        Frame()->OnTimer(3);
        EXPECT_FALSE(Document()->IsModified());
        EXPECT_TRUE(Frame()->IsTimerActive(1));
    }
    // Three questions for four saves: line_edit, plain_text_edit and read_only_line_edit ask,
    // while line_edit_no_prompt saves silently.
    EXPECT_EQ(m_dialogs.autoSaveAsked.size(), 3);
}

TEST_F(MainFrameTest, AboutWaitsForTheFullMenu)
{
    ASSERT_TRUE(Start({u"-NoSplash"_s}));
    // Sent under the reduced menu, the command is dropped and not kept for later: after both
    // triggers the list holds one entry only.
    Frame()->GetCommand(ABOUT)->trigger();
    EXPECT_TRUE(m_dialogs.abouts.isEmpty());
    ASSERT_TRUE(FinishStartup());
    Frame()->GetCommand(ABOUT)->trigger();
    EXPECT_EQ(m_dialogs.abouts, QList<bool>{false});
}

// The window comes back as it was left: normal, maximised, minimised from maximised; coordinates past
// four characters survive, and a window stored off every screen comes back onto the primary one.
TEST_F(MainFrameTest, PlacementRoundTrips)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    // The first start has no placement, and a new user still finds New, Open and Save on the toolbar.
    EXPECT_TRUE(Frame()->windowTitle().endsWith(u"Quillestra"_s)) << Frame()->windowTitle().toStdString();
    auto *standard = Frame()->findChild<QToolBar *>(u"StandardToolBar"_s);
    EXPECT_TRUE(standard->isVisible());
    for (int command : {NEW, OPEN, SAVE}) {
        const QWidget *button = standard->widgetForAction(Frame()->GetCommand(command));
        EXPECT_TRUE(button && button->isVisible()) << command;
    }
    // The test's screen (800 x 800) has no room for the working size: the content sets the smallest size.
    EXPECT_EQ(Frame()->minimumSize(), Frame()->minimumSizeHint());

    // Works on the same stored placement as the frames below, so the test can set it before a
    // frame opens and read it after the frame has closed.
    CFramePlacementStore store;
    const QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect screen = primary->availableGeometry();
    struct SCase
    {
        const char *label;
        QRect stored;
        bool icon, max;
        Qt::WindowStates restored;
        // The area in which the window's top left corner must lie, not its exact geometry. It is
        // left null where only the window state is checked.
        QRect geometry;
    } cases[] = {
        {"normal", QRect(20, 30, 600, 500), false, false, Qt::WindowNoState, QRect(20, 30, 600, 500)},
        // Larger than the screen's area: it opens within it.
        {"larger_than_the_screen", QRect(20, 30, 1300, 950), false, false, Qt::WindowNoState, screen},
        {"maximised", QRect(20, 30, 1300, 950), false, true, Qt::WindowMaximized, {}},
        {"minimised_from_maximised",
            QRect(20, 30, 1300, 950),
            true,
            true,
            Qt::WindowMinimized | Qt::WindowMaximized,
            {}},
        {"off_screen", QRect(10000, 10000, 1300, 950), false, false, Qt::WindowNoState, screen},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        store.Save({c.stored, c.icon, c.max});
        // A new frame for each row, beside the one from Start(), so that every row goes through a
        // whole life of a window: restore, show, close and save.
        CMainFrame frame(*m_app, m_services->GetDocuments(), m_dialogs, m_opener);
        frame.ActivateFrame();
        EXPECT_EQ(frame.windowState(), c.restored);
        if (!c.geometry.isNull()) {
            EXPECT_TRUE(c.geometry.contains(frame.normalGeometry().topLeft())) << frame.normalGeometry().x();
        }
        // Closing is what writes the placement. The flags read back must be those stored above, so
        // a window that was minimised from maximised keeps both.
        ASSERT_TRUE(frame.close());
        const std::optional<SFramePlacement> saved = store.Load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->icon, c.icon);
        EXPECT_EQ(saved->max, c.max);
    }
    // Reads the text itself, past the store, to check that what the last closed frame wrote can be
    // parsed again.
    const QString rect = GetRegistry()
                             .ReadText(RegistryRoot::CurrentUser,
                                 u"Software\\%1\\%2\\Main Window"_s.arg(
                                     CSettingsStore::GetCompanyKey(), CSettingsStore::GetProfileName()),
                                 u"Rect"_s)
                             .value_or(QString());
    EXPECT_EQ(ParsePlacementRect(rect).has_value(), true) << rect.toStdString();
}

// The printer look-up runs on a thread of its own and hands its result to the user-interface thread.
TEST_F(MainFrameTest, PrinterDefaultsArriveOnTheUserInterfaceThread)
{
    m_services = std::make_unique<CProgramServices>();
    // Needs no running application: the interface is made on its own from the services' documents,
    // and Start() is not called.
    CQtStartupUi ui(m_services->GetDocuments(), m_dialogs, m_opener);
    QThread *calledOn = nullptr;
    ui.StartPrinterDefaults([&calledOn](const QString &) { calledOn = QThread::currentThread(); });
    // Even a quick look-up cannot have delivered yet, since the result has to pass through this
    // thread's event loop, which has not run since the call. Null therefore means not called.
    EXPECT_EQ(calledOn, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&calledOn] { return calledOn != nullptr; }, 10000));
    EXPECT_EQ(calledOn, QCoreApplication::instance()->thread());
}

// The main window fits the common small screens with the sample open: it takes 1280 x 800, its pages
// need no more than 1024 x 768, and each page shows whole within the window, the status bar below.
TEST_F(MainFrameTest, TakesSmallScreenSizesWithEveryPage)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    ASSERT_TRUE(m_app->OpenDocumentFile(CopySample(u"sample.qlx"_s)));
    auto *sheet = Frame()->findChild<CQuillestraPropertySheet *>();
    ASSERT_NE(sheet, nullptr);
    // A maximised or minimised window would not take the sizes set below.
    Frame()->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
        for (int index = 0; index < CQuillestraPropertySheet::PAGE_COUNT; ++index) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " page " << index);
            sheet->ShowPage(index);
            Frame()->resize(size);
            // Lets the layout settle after the change of page and size, so that the geometry
            // measured below is the final one.
            QTest::qWait(0);
            // The test's screen (800 x 800) has no room for the working size: the window takes any size
            // its content fits in.
            const QSize taken = size;
            // Qt does not make a window smaller than its minimum size, so a page that needs more
            // room than this shows up as a larger frame.
            EXPECT_EQ(Frame()->size(), taken);
            EXPECT_LE(Frame()->minimumSizeHint().width(), size.width());
            EXPECT_LE(Frame()->minimumSizeHint().height(), size.height());
            EXPECT_EQ(sheet->GetCurrentPageIndex(), index);
            const QWidget *page = sheet->GetSheetPage(index);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->isVisible());
            // The page lies several widgets deep, so its corner is mapped into the frame's
            // coordinates before the two rectangles are compared.
            const QRect shown(page->mapTo(Frame(), QPoint(0, 0)), page->size());
            EXPECT_TRUE(Frame()->rect().contains(shown)) << shown.bottom() << " below " << Frame()->height();
            EXPECT_GE(page->height(), page->minimumSizeHint().height());
            EXPECT_TRUE(Frame()->statusBar()->isVisible());
            // QRect::bottom() is the last row inside the rectangle, so in a window 768 high the
            // status bar may reach row 767.
            EXPECT_LE(Frame()->statusBar()->geometry().bottom(), taken.height() - 1);
        }
    }
}

// Commands that have no menu item of their own still act when they are sent: the rest of the help
// videos' range, the two help topics and the toolkit program of the program folder.
TEST_F(MainFrameTest, CommandsWithoutAMenuItemStillAct)
{
    CRecordingHelp help;
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    // A small shell script takes the place of the toolkit program and writes the arguments it was
    // started with into a file beside itself.
    const QString toolkit = programFolder.filePath(u"Pemberwick"_s);
    {
        QFile script(toolkit);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Written under another name and then renamed, so that the file the test waits for is
        // complete as soon as it exists.
        script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments.tmp\"\n"
                     "mv \"$(dirname \"$0\")/arguments.tmp\" \"$(dirname \"$0\")/arguments\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    const QByteArray previousHome = qgetenv("QUILLESTRA_HOME");
    // Points the program folder at the script; set before Start(), so that it holds for the whole
    // run.
    qputenv("QUILLESTRA_HOME", QFile::encodeName(programFolder.path()));
    struct SRestore
    {
        QByteArray home;
        // qgetenv gives an empty array for a variable that is not set, so an empty value is
        // restored by removing the variable.
        ~SRestore() { home.isEmpty() ? qunsetenv("QUILLESTRA_HOME") : qputenv("QUILLESTRA_HOME", home); }
    } restore{previousHome};

    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    for (const int id : {33280, 33287, 32899, 32900, 32903}) {
        QAction *command = Frame()->GetCommand(id);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_TRUE(command->isEnabled()) << id;
        command->trigger();
    }
    // Four calls for five commands: 32903 asks for no help but starts the program in the program
    // folder.
    EXPECT_EQ(help.calls, (QStringList{u"play 33280"_s, u"play 33287"_s, u"topic 32899"_s, u"topic 32900"_s}));
    const QString arguments = programFolder.filePath(u"arguments"_s);
    // The script runs as a process of its own, so its result is waited for; trigger() may return
    // before it has written anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(arguments); }, 5000)) << "the toolkit did not start";
    QFile written(arguments);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), QByteArray("/Toolkit"));
}

TEST_F(MainFrameTest, EveryMenuItemEndsWithAtMostOneEllipsis)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    // A std::function, because the lambda has to call itself for submenus and needs a named object
    // to refer to.
    std::function<void(const QMenu *)> walk = [&walk](const QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            // One ellipsis is three dots and passes. A fourth dot in a row means that a second one
            // was added to a text that already had its own.
            EXPECT_FALSE(action->text().contains(u"...."_s)) << action->text().toStdString();
            if (action->menu())
                walk(action->menu());
        }
    };
    for (const QAction *top : Frame()->menuBar()->actions()) {
        if (top->menu())
            walk(top->menu());
    }
}

// Every part of the program is in it: the analysis sheet holds each module's own page, and no menu
// command's text or tip promises a later version.
TEST_F(MainFrameTest, EveryPageAndCommandIsTheModulesOwn)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(FinishStartup());
    const auto *view = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s);
    ASSERT_NE(view, nullptr);
    const CQuillestraPropertySheet &sheet = view->GetSheet();
    EXPECT_NE(qobject_cast<CAssessmentPage *>(sheet.GetSheetPage(1)), nullptr);
    EXPECT_NE(qobject_cast<CCSAPropertyPage *>(sheet.GetSheetPage(2)), nullptr);
    EXPECT_NE(qobject_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3)), nullptr);

    int commands = 0;
    std::function<void(const QMenu *)> walk = [&walk, &commands](const QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            // Counts each action that is visited, separators and submenu titles included.
            ++commands;
            for (const QString &text : {action->text(), action->toolTip(), action->statusTip()})
                EXPECT_FALSE(LaterVersionPromise().match(text).hasMatch()) << text.toStdString();
            if (action->menu())
                walk(action->menu());
        }
    };
    for (const QAction *top : Frame()->menuBar()->actions()) {
        if (top->menu())
            walk(top->menu());
    }
    // Without this the loops would also pass on empty menus, having compared nothing.
    EXPECT_GT(commands, 50);
}
