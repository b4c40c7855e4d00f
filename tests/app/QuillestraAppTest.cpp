/*
 * Drives the application object through start-up, document commands, text rendering and exit
 * against a fake that logs calls by name, then compares the log with the expected order. A
 * windowed test calls InitInstance with the arguments, ContinueStartup for the part that waits for
 * the splash to end, and ExitInstance last. The fixture replaces settings, prompts, mutex folder
 * and printer state, so a test writes its settings before it builds the app and reads the stored
 * values afterwards. The log texts double as keys for injecting failures, so renaming one means
 * changing the expectations and the injected results together.
 */
#include "app/QuillestraApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

#include "core/records/QVInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/ipc/NamedMutex.h"
#include "reports/PrinterSetup.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every module and window that start-up calls, as one recorder: each call is logged by name, and each
// step answers what the test chose (Done unless told otherwise).
class CFakeStartup final : public IReportEngine,
                           public IGridKit,
                           public IUpdateHandOver,
                           public ILibraryServices,
                           public IRiskScoringSystems,
                           public IAnalysisDocuments,
                           public IStartupUi
{
public:
    // The fake itself stands in for seven of the nine services, and two members serve the others.
    // The app receives pointers into the fake, so a test declares the fake before the app and the
    // app is destroyed first.
    SStartupServices Services() { return {this, this, &m_compare, this, this, this, &m_spelling, this, this}; }

    QStringList log;
    // Keyed by the exact log text, arguments included: a failure set for "risk.InitDefault(write)"
    // does not affect "risk.InitDefault". Only the calls that go through Step look here.
    std::map<QString, ServiceResult> results;
    // Checklists first, risk systems second, as the first-run cases use them. No value means that
    // the library could not be counted, which is not the same as two zeros.
    std::optional<SFolderCounts> folderCounts = SFolderCounts{2, 3};
    bool splashShows = true;
    // Answers both ways of opening a document, for editing and for reading.
    bool documentOpens = true;
    bool wizardChangesLibrary = false;
    bool mainWindowVisible = true;
    QString fileToOpen;
    CQVInfo root{u"Press line"_s, 0};

    ServiceResult Open() override { return Step(u"report.Open"_s); }
    void Close() override { log << u"report.Close"_s; }
    ServiceResult Initialize() override { return Step(u"grid.Initialize"_s); }
    void Shutdown() override { log << u"grid.Shutdown"_s; }

    ServiceResult ApplyUpdate(const QString &package, const QString &args, IPackageProcessUi *windows) override
    {
        // The text ends in ",windows" only when a process window interface was passed, so an
        // expected entry without it also proves that none was given.
        return Step(u"updates.ApplyUpdate(%1,%2%3)"_s.arg(package, args, windows ? u",windows"_s : QString()));
    }

    ServiceResult LocateLibrary(bool textRendering) override
    {
        return Step(textRendering ? u"library.Locate(text)"_s : u"library.Locate"_s);
    }
    std::optional<SFolderCounts> ScanLibraryFolder() override
    {
        log << u"library.Scan"_s;
        return folderCounts;
    }
    // The flag is logged as a number, so switching off reads "library.SharedEnabled(0)".
    void SetSharedLibraryEnabled(bool enabled) override { log << u"library.SharedEnabled(%1)"_s.arg(enabled); }
    bool RunSetupWizard(bool newInstallation) override
    {
        log << u"library.SetupWizard(%1)"_s.arg(newInstallation);
        return wizardChangesLibrary;
    }
    void CheckSharedLibraryUpdate() override { log << u"library.CheckSharedUpdate"_s; }
    void RefreshCatalog() override { log << u"library.RefreshCatalog"_s; }

    ServiceResult InitDefault(bool allowWrite) override
    {
        return Step(allowWrite ? u"risk.InitDefault(write)"_s : u"risk.InitDefault"_s);
    }

    void SetFramesVisible(bool visible) override { log << u"doc.FramesVisible(%1)"_s.arg(visible); }
    bool OpenEmptyDocument() override { return Step(u"doc.OpenEmpty"_s) == ServiceResult::Done; }
    bool OpenDocumentFile(const QString &path) override
    {
        // Only the file name is logged, so the expected entry stays the same when the document
        // lies in a temporary folder whose path changes with each run.
        log << u"doc.Open(%1)"_s.arg(QFileInfo(path).fileName());
        return documentOpens;
    }
    bool OpenDocumentToRead(const QString &path) override
    {
        log << u"doc.OpenToRead(%1)"_s.arg(QFileInfo(path).fileName());
        return documentOpens;
    }
    QString PromptFileToOpen() override
    {
        log << u"doc.PromptFileToOpen"_s;
        return fileToOpen;
    }
    // Not logged, so the order tests say nothing about when the recent files are loaded.
    void LoadRecentFileList() override { }
    const CQVInfo *GetAnalysisRoot() const override { return &root; }
    void WriteAnalysisSummary(QIODevice &file) const override { file.write("Summary\n"); }

    bool ShowSplash(int milliseconds) override
    {
        log << u"ui.ShowSplash(%1)"_s.arg(milliseconds);
        return splashShows;
    }
    void StartPrinterDefaults(std::function<void(const QString &)> ready) override
    {
        log << u"ui.StartPrinterDefaults"_s;
        // The callback is kept instead of called, which leaves the search for the default printer
        // open until a test calls PrinterFound. That gives a test room to change the printer state
        // in between.
        m_printerReady = std::move(ready);
    }
    bool CreateMainWindow() override { return Step(u"ui.CreateMainWindow"_s) == ServiceResult::Done; }
    void ShowPlaceholderView() override { log << u"ui.ShowPlaceholderView"_s; }
    bool ShowAnalysisView() override
    {
        log << u"ui.ShowAnalysisView"_s;
        return true;
    }
    bool IsMainWindowVisible() const override { return mainWindowVisible; }
    void PostRiskSystemCheck() override { log << u"ui.PostRiskSystemCheck"_s; }
    void BuildReportsMenu() override { log << u"ui.BuildReportsMenu"_s; }
    void BuildResourcesMenu() override { log << u"ui.BuildResourcesMenu"_s; }
    void ShowMainWindow() override { log << u"ui.ShowMainWindow"_s; }
    void StartAutoSaveTimers() override { log << u"ui.StartAutoSaveTimers"_s; }
    void StopDocumentAutoSave() override { log << u"ui.StopDocumentAutoSave"_s; }
    void StartDocumentAutoSave() override { log << u"ui.StartDocumentAutoSave"_s; }
    void InstallReducedMenu() override { log << u"ui.InstallReducedMenu"_s; }
    void RestoreFullMenu() override { log << u"ui.RestoreFullMenu"_s; }
    void PostSplashDone() override { log << u"ui.PostSplashDone"_s; }
    bool RunFileNew() override { return Step(u"ui.RunFileNew"_s) == ServiceResult::Done; }
    void ExitApplication() override { log << u"ui.ExitApplication"_s; }

    // Needs a start that got as far as StartPrinterDefaults; calling the empty function before
    // that throws. The name matches the one printer the fixture's provider knows.
    void PrinterFound() { m_printerReady(u"Office"_s); }

    ServiceResult Step(const QString &name)
    {
        // Logged before the answer is looked up, so a failing step is still in the log, and is its
        // last entry when the app stops there.
        log << name;
        const auto found = results.find(name);
        return found == results.end() ? ServiceResult::Done : found->second;
    }

private:
    // The compare viewer and the spelling engine have an Initialize of their own.
    class CCompare final : public ICompareViewer
    {
    public:
        explicit CCompare(CFakeStartup &owner)
            : m_owner(owner)
        {
        }
        void Initialize() override { m_owner.log << u"compare.Initialize"_s; }
        void Cleanup() override { m_owner.log << u"compare.Cleanup"_s; }

    private:
        CFakeStartup &m_owner;
    };
    class CSpelling final : public ISpellingEngine
    {
    public:
        explicit CSpelling(CFakeStartup &owner)
            : m_owner(owner)
        {
        }
        ServiceResult Initialize() override { return m_owner.Step(u"spelling.Initialize"_s); }

    private:
        CFakeStartup &m_owner;
    };

    // Both helpers hold a reference to this very fake, so a copy of the fake would go on logging
    // into the original.
    CCompare m_compare{*this};
    CSpelling m_spelling{*this};
    std::function<void(const QString &)> m_printerReady;
};

// Each test runs with settings, prompts and mutexes of its own.
class QuillestraApp : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_mutexFolder.isValid());
        SetMutexFolder(m_mutexFolder.path());
        // The installation this user has already started once.
        SetNumber(2, 7);
        SetNumber(3, 7);
        // Each installer returns what was in place before, which TearDown needs to put back. The
        // new state and provider are members of the fixture and must not stay installed once it is
        // gone.
        m_previousState = InstallPrinterState(&m_printerState);
        m_previousPrinters = InstallPrinterProvider(&m_printers);
    }
    void TearDown() override
    {
        SetMutexFolder(QString());
        InstallPrinterState(m_previousState);
        InstallPrinterProvider(m_previousPrinters);
    }

    void SetNumber(int id, int value) { m_settings.Store().SetValue(id, &value, nullptr); }
    // What the user's settings hold, past any in-memory override; -1 when nothing is stored.
    int StoredNumber(int id, int index = -1)
    {
        QString path;
        RegistryRoot root;
        if (!m_settings.Store().GetKeyForId(id, path, root))
            return -1;
        // Reads under the current user whatever root the store reports, so a value that exists
        // only for the machine counts as not stored. A stored -1 cannot be told from a missing
        // value.
        const std::optional<quint32> value = m_settings.Registry().ReadNumber(
            RegistryRoot::CurrentUser, path, m_settings.Store().GetValueName(id, index));
        return value ? int(*value) : -1;
    }
    static QString MutexName(UpdateMutexKind kind)
    {
        // The base name is set before the name is asked for, so a test can get the mutex name
        // before any app exists, as the test with a running updater does.
        SetUpdateMutexBaseName(CQuillestraApp::PRODUCT_CODE);
        return GetUpdateMutexNames().GetName(kind);
    }

    // The print system's one printer, which start-up finds as the default.
    struct SPrinters final : IPrinterProvider
    {
        const CPrinterSetup office{u"Office"_s, 1, 9, 1, false};
        std::optional<CPrinterSetup> GetDefaultPrinter() override { return office; }
        bool PrinterExists(const QString &name) override { return name == office.name; }
    };

    QTemporaryDir m_mutexFolder;
    CPrinterState m_printerState;
    CPrinterState *m_previousState = nullptr;
    SPrinters m_printers;
    IPrinterProvider *m_previousPrinters = nullptr;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CFakeStartup m_fake;
};

// The module calls of an ordinary windowed start, in order. A failing entry ends the start at that
// point, and the text rendering and shell start have logs of their own that differ from this one.
const QStringList kModules = {
    u"report.Open"_s,
    u"grid.Initialize"_s,
    u"compare.Initialize"_s,
    u"library.Locate"_s,
    u"library.Scan"_s,
    u"risk.InitDefault(write)"_s,
    u"spelling.Initialize"_s,
};

// What follows the splash. The list is separate from the modules because the splash call falls
// between them. It ends with the reduced menu, which stays until ContinueStartup restores the full
// one.
const QStringList kWindows = {
    u"ui.StartPrinterDefaults"_s,
    u"ui.CreateMainWindow"_s,
    u"doc.OpenEmpty"_s,
    u"ui.ShowPlaceholderView"_s,
    u"ui.BuildReportsMenu"_s,
    u"ui.BuildResourcesMenu"_s,
    u"ui.ShowMainWindow"_s,
    u"ui.StartAutoSaveTimers"_s,
    u"ui.InstallReducedMenu"_s,
};

} // namespace

TEST_F(QuillestraApp, APrinterChosenBeforeTheDefaultIsFoundStays)
{
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({}));
    const CPrinterSetup chosen{u"Plotter"_s, 2, 5, 3, true};
    // Stands for a choice made while the default is still being looked for: InitInstance has
    // returned, but the callback has not run. The late answer must mark the printer as ready
    // without replacing the choice.
    m_printerState.printer = chosen;
    m_fake.PrinterFound();
    EXPECT_TRUE(app.IsPrinterReady());
    EXPECT_EQ(m_printerState.printer, chosen);
}

TEST_F(QuillestraApp, StartsInOrderAndContinuesWhenTheSplashEnds)
{
    SetNumber(77, 1);
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({}));

    // Seven module calls, the splash and nine window calls make 17 entries. There is no
    // "ui.PostSplashDone" among them, because a splash that is showing will end by itself.
    EXPECT_EQ(m_fake.log, kModules + QStringList{u"ui.ShowSplash(2500)"_s} + kWindows);
    EXPECT_TRUE(app.HasSplash());
    EXPECT_TRUE(app.IsStartupInProgress());
    EXPECT_TRUE(app.IsReducedMenuShown());
    EXPECT_FALSE(app.IsFirstRun());
    // Was 1 before the start. A windowed start resets the stored value, while the text rendering
    // further down must leave it at 1.
    EXPECT_EQ(StoredNumber(77), 0);
    EXPECT_TRUE(IsMutexPresent(MutexName(UpdateMutexKind::Main)));
    // The margins are filled in during InitInstance, whereas the printer stays empty until the
    // callback reports one.
    EXPECT_EQ(m_printerState.margins, (std::array<int, 4>{750, 500, 750, 500}));
    EXPECT_FALSE(app.IsPrinterReady());
    EXPECT_FALSE(m_printerState.printer);
    m_fake.PrinterFound();
    EXPECT_TRUE(app.IsPrinterReady());
    ASSERT_TRUE(m_printerState.printer);
    EXPECT_EQ(*m_printerState.printer, m_printers.office);

    // The first start marks the first favourite reports, once.
    EXPECT_EQ(StoredNumber(125), 1);
    for (const int report : {0, 21, 23, 24})
        EXPECT_EQ(StoredNumber(124, report), 1) << report;
    // Report 1 is not among the four that get marked, so nothing is stored for it and the helper
    // answers -1.
    EXPECT_EQ(StoredNumber(124, 1), -1);

    m_fake.log.clear();
    // Called by hand, since the fake has no splash that could end. The risk systems are set up a
    // second time here and the catalog is refreshed after that. With no document named on the
    // command line, the last step is the New command.
    app.ContinueStartup();
    EXPECT_EQ(m_fake.log,
        QStringList({u"library.CheckSharedUpdate"_s,
            u"ui.RestoreFullMenu"_s,
            u"risk.InitDefault(write)"_s,
            u"library.RefreshCatalog"_s,
            u"ui.RunFileNew"_s}));
    EXPECT_FALSE(app.IsStartupInProgress());
    EXPECT_FALSE(app.IsReducedMenuShown());

    m_fake.log.clear();
    EXPECT_EQ(app.ExitInstance(), 0);
    // The three modules are closed in the order in which they were opened, not in reverse.
    EXPECT_EQ(m_fake.log, QStringList({u"report.Close"_s, u"grid.Shutdown"_s, u"compare.Cleanup"_s}));
    EXPECT_FALSE(IsMutexPresent(MutexName(UpdateMutexKind::Main)));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(QuillestraApp, DocumentOnTheCommandLineSkipsTheSplashAndOpensAfterward)
{
    m_fake.documentOpens = false;
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({u"/home/ana/press.qlx"_s}));
    EXPECT_FALSE(m_fake.log.contains(u"ui.ShowSplash(2500)"_s));
    // Without a splash nothing would signal its end, so InitInstance asks the window layer to post
    // that signal itself. It has to be the last call, because the rest of the start depends on the
    // windows being there.
    EXPECT_EQ(m_fake.log.last(), u"ui.PostSplashDone"_s);

    m_fake.log.clear();
    // The check below skips the first three entries. It begins at the catalog refresh, which is
    // also the fourth entry when no document is named, and covers what the named document adds.
    app.ContinueStartup();
    // A document that cannot be opened ends the program.
    EXPECT_EQ(m_fake.log.mid(3),
        QStringList({u"library.RefreshCatalog"_s,
            u"doc.OpenEmpty"_s,
            u"ui.ShowPlaceholderView"_s,
            u"doc.Open(press.qlx)"_s,
            u"ui.ExitApplication"_s}));
    app.ExitInstance();
}

// The open and close commands: a save prompt that is cancelled leaves everything as it was, and only a
// document that opened is shown and has its risk scoring system checked.
TEST_F(QuillestraApp, DocumentCommandsReplaceTheAnalysisOnlyWhenAllowed)
{
    int broadcasts = 0;
    const ChangeCallback count = [](unsigned, void *context) { ++*static_cast<int *>(context); };
    // The counter's address is handed over as the context, because the callback captures nothing.
    // The same three arguments take the registration out again at the end, before the counter goes
    // out of scope.
    RegisterChangeCallback(ChangeKinds::DOCUMENT_REPLACED, count, &broadcasts);
    // InitInstance is not called, so the log holds only what the document commands do.
    CQuillestraApp app(m_fake.Services());
    const QString press = u"/home/ana/press.qlx"_s;

    struct SCase
    {
        const char *label;
        bool saveCancelled;
        bool opens;
        QStringList expected;
        int broadcasts;
    } cases[] = {
        {"opened",
            false,
            true,
            {u"doc.OpenEmpty"_s,
                u"ui.ShowPlaceholderView"_s,
                u"doc.Open(press.qlx)"_s,
                u"ui.ShowAnalysisView"_s,
                u"ui.PostRiskSystemCheck"_s},
            1},
        {"open_failed", false, false, {u"doc.OpenEmpty"_s, u"ui.ShowPlaceholderView"_s, u"doc.Open(press.qlx)"_s}, 1},
        {"save_cancelled", true, true, {u"doc.OpenEmpty"_s}, 0},
    };
    // A failed open still broadcasts once, because by then the old analysis has been replaced by
    // an empty one. A cancelled save stops at the first call, so the old analysis remains and
    // nothing is broadcast.
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        m_fake.log.clear();
        broadcasts = 0;
        // A failing OpenEmpty plays the cancelled save prompt. It is assigned in every round,
        // since the map keeps its entries from one case to the next.
        m_fake.results[u"doc.OpenEmpty"_s] = c.saveCancelled ? ServiceResult::Failed : ServiceResult::Done;
        m_fake.documentOpens = c.opens;
        bool cancelled = false;
        EXPECT_EQ(app.OpenDocumentFile(press, &cancelled), c.opens && !c.saveCancelled);
        EXPECT_EQ(cancelled, c.saveCancelled);
        EXPECT_EQ(m_fake.log, c.expected);
        EXPECT_EQ(broadcasts, c.broadcasts);
    }

    m_fake.log.clear();
    broadcasts = 0;
    // The last case left OpenEmpty failing, so this close is the cancelled one. Clearing the
    // results further down turns the next close into one that is allowed.
    EXPECT_FALSE(app.OnFileClose());
    EXPECT_EQ(m_fake.log, QStringList{u"doc.OpenEmpty"_s});
    EXPECT_EQ(broadcasts, 0);
    m_fake.results.clear();
    EXPECT_TRUE(app.OnFileClose());
    EXPECT_EQ(m_fake.log.last(), u"ui.ShowPlaceholderView"_s);
    EXPECT_EQ(broadcasts, 1);

    // A hidden main window is not asked to check anything.
    m_fake.mainWindowVisible = false;
    m_fake.documentOpens = true;
    m_fake.log.clear();
    EXPECT_TRUE(app.OpenDocumentFile(press));
    EXPECT_FALSE(m_fake.log.contains(u"ui.PostRiskSystemCheck"_s));
    UnregisterChangeCallback(ChangeKinds::DOCUMENT_REPLACED, count, &broadcasts);
}

// File Open does nothing under the reduced start-up menu, and runs with the document auto-save stopped.
TEST_F(QuillestraApp, FileOpenWaitsForTheFullMenuAndPausesAutoSave)
{
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({u"-NoSplash"_s}));
    m_fake.log.clear();
    app.OnFileOpen();
    // Not even the file prompt appears. Leaving out the splash does not lift the reduced menu;
    // only ContinueStartup does.
    EXPECT_TRUE(m_fake.log.isEmpty());

    app.ContinueStartup();
    m_fake.log.clear();
    m_fake.fileToOpen = u"/home/ana/press.qlx"_s;
    app.OnFileOpen();
    EXPECT_EQ(m_fake.log.first(), u"ui.StopDocumentAutoSave"_s);
    EXPECT_TRUE(m_fake.log.contains(u"doc.Open(press.qlx)"_s));
    // The restart comes after the document was opened, so the auto-save never runs while one
    // analysis is being exchanged for another.
    EXPECT_EQ(m_fake.log.last(), u"ui.StartDocumentAutoSave"_s);
    app.ExitInstance();
}

TEST_F(QuillestraApp, LeavesFavouritesAloneOnceMarked)
{
    // A 2 instead of the 1 that a first start stores, so that writing the marker again would show.
    // Report 0, which a first start marks, must stay without a value.
    SetNumber(125, 2);
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({u"-NoSplash"_s}));
    EXPECT_EQ(StoredNumber(125), 2);
    EXPECT_EQ(StoredNumber(124, 0), -1);
    app.ExitInstance();
}

// The set-up runs first, then the document the user named is opened instead of the welcome flow.
TEST_F(QuillestraApp, NewInstallationIsAFirstRunThatStillOpensTheNamedDocument)
{
    // The fixture sets the installation's number to 7, so any other number for the user makes this
    // a new installation.
    SetNumber(3, -1);
    // These values differ from what a new installation leaves behind, so each reset can be seen:
    // 49 goes from 1234 to 0, and 78 to 80 go from 0 to 1.
    SetNumber(49, 1234);
    SetNumber(78, 0);
    SetNumber(79, 0);
    SetNumber(80, 0);
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({u"press.qlx"_s}));

    EXPECT_TRUE(app.IsNewInstallation());
    EXPECT_TRUE(app.IsFirstRun());
    EXPECT_EQ(app.GetCommandLineInfo().GetShellCommand(), ShellCommand::FileOpen);
    // The user's number has caught up with the installation's, so the next start no longer counts
    // as a new installation.
    EXPECT_EQ(StoredNumber(3), 7);
    EXPECT_EQ(StoredNumber(49), 0);
    for (const int alert : {78, 79, 80})
        EXPECT_EQ(StoredNumber(alert), 1) << alert;
    // Switched off before the scan; the built-in base system is not written into the library yet.
    EXPECT_TRUE(m_fake.log.contains(u"library.SharedEnabled(0)"_s));
    EXPECT_TRUE(m_fake.log.contains(u"risk.InitDefault"_s));

    m_fake.log.clear();
    app.ContinueStartup();
    EXPECT_EQ(m_fake.log.first(), u"library.SetupWizard(1)"_s);
    // The check is posted once the document has opened and the main window is visible, so this
    // last entry also shows that the open succeeded.
    EXPECT_EQ(m_fake.log.last(), u"ui.PostRiskSystemCheck"_s);
    EXPECT_TRUE(m_fake.log.contains(u"doc.Open(press.qlx)"_s));
    EXPECT_FALSE(m_fake.log.contains(u"ui.RunFileNew"_s));
    app.ExitInstance();
}

TEST_F(QuillestraApp, DetectsFirstRun)
{
    struct SCase
    {
        const char *label;
        int userInstallId;
        int forceFirstRun;
        int ignoreFirstRun;
        std::optional<ILibraryServices::SFolderCounts> counts;
        bool newInstallation;
        bool firstRun;
    };
    // The installation is new when the user's number differs from 7. It is a first run when it is
    // new, when either count is zero or when one is forced; a library that cannot be counted does
    // not qualify. Ignoring wins over all of these but leaves the new installation flag: the last
    // case has 6 against 7, a forced run and counts of 0 and 0, and gives new but no first run.
    const SCase cases[] = {
        {"known_installation", 7, 0, 0, ILibraryServices::SFolderCounts{1, 1}, false, false},
        {"new_installation", 6, 0, 0, ILibraryServices::SFolderCounts{1, 1}, true, true},
        {"library_without_checklists", 7, 0, 0, ILibraryServices::SFolderCounts{0, 4}, false, true},
        {"library_without_risk_systems", 7, 0, 0, ILibraryServices::SFolderCounts{4, 0}, false, true},
        {"library_not_known", 7, 0, 0, std::nullopt, false, false},
        {"forced_once", 7, 1, 0, ILibraryServices::SFolderCounts{1, 1}, false, true},
        {"ignored_keeps_new_installation", 6, 1, 1, ILibraryServices::SFolderCounts{0, 0}, true, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Detection writes settings 3 and 62 back, so every round stores its own values again and
        // uses a new app for the flags.
        SetNumber(3, c.userInstallId);
        SetNumber(62, c.forceFirstRun);
        SetNumber(63, c.ignoreFirstRun);
        m_fake.folderCounts = c.counts;
        CQuillestraApp app(m_fake.Services());
        app.DetectFirstRun();
        EXPECT_EQ(app.IsNewInstallation(), c.newInstallation);
        EXPECT_EQ(app.IsFirstRun(), c.firstRun);
        EXPECT_EQ(StoredNumber(62), 0); // a forced first run acts once
        EXPECT_EQ(StoredNumber(3), 7);
    }
}

TEST_F(QuillestraApp, InstallIdOfTheMachineCountsWhenTheUserHasNone)
{
    // Removes the number that SetUp stored for the user, leaving the machine's value as the only
    // source.
    ASSERT_TRUE(m_settings.Store().SetValue(2, nullptr, nullptr));
    QString path;
    RegistryRoot root;
    ASSERT_TRUE(m_settings.Store().GetKeyForId(2, path, root));
    m_settings.Registry().WriteNumber(RegistryRoot::LocalMachine, path, u"InstallId"_s, 9);
    CQuillestraApp app(m_fake.Services());
    app.DetectFirstRun();
    EXPECT_TRUE(app.IsNewInstallation());
    // The user last saw 7 and the machine says 9, so the installation is new and the 9 is copied
    // to the user's settings.
    EXPECT_EQ(StoredNumber(3), 9);
}

TEST_F(QuillestraApp, EndsWithoutAnyWindowWhileAnUpdateIsApplied)
{
    // Held until the end of the test, which makes the app believe that an updater is at work. The
    // empty log below shows that the check comes before the first module opens, for the text
    // rendering as well as for a windowed start.
    const std::unique_ptr<CNamedMutex> updater = CreateOpenMutex(false, MutexName(UpdateMutexKind::Updater));
    ASSERT_TRUE(updater);
    CQuillestraApp app(m_fake.Services());
    EXPECT_FALSE(app.InitInstance({u"-PrintText"_s, u"a.qlx"_s, u"out.txt"_s}));
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_TRUE(m_fake.log.isEmpty());
    EXPECT_FALSE(app.HoldsMainMutex());
    EXPECT_NE(app.ExitInstance(), 0);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(QuillestraApp, FailingModuleEndsStartupAndOnlyWhatOpenedIsClosed)
{
    // The library scan and the compare viewer are missing from this list because their calls
    // return no result that could be set to failed.
    for (const QString &step : {u"report.Open"_s,
             u"grid.Initialize"_s,
             u"library.Locate"_s,
             u"risk.InitDefault(write)"_s,
             u"spelling.Initialize"_s,
             u"ui.CreateMainWindow"_s,
             u"doc.OpenEmpty"_s}) {
        SCOPED_TRACE(qPrintable(step));
        CFakeStartup fake;
        fake.results[step] = ServiceResult::Failed;
        CQuillestraApp app(fake.Services());
        EXPECT_FALSE(app.InitInstance({}));
        // The failing step being the last entry proves that nothing after it was called.
        EXPECT_EQ(fake.log.last(), step);
        EXPECT_NE(app.ExitInstance(), 0);
    }

    CFakeStartup fake;
    fake.results[u"grid.Initialize"_s] = ServiceResult::Failed;
    CQuillestraApp app(fake.Services());
    EXPECT_FALSE(app.InitInstance({u"-NoSplash"_s}));
    // Cleared so that only the closing calls of ExitInstance remain to be compared.
    fake.log.clear();
    app.ExitInstance();
    // The report engine opened before the grid kit failed; nothing after it was opened.
    EXPECT_EQ(fake.log, QStringList({u"report.Close"_s}));
}

TEST_F(QuillestraApp, ShellInitLeavesOutReportEngineAndGrids)
{
    CQuillestraApp app(m_fake.Services());
    ASSERT_TRUE(app.InitInstance({u"-ShellInit"_s, u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_FALSE(m_fake.log.contains(u"report.Open"_s));
    EXPECT_FALSE(m_fake.log.contains(u"grid.Initialize"_s));
    // With the report engine and the grids left out, the third module of the usual order comes
    // first.
    EXPECT_EQ(m_fake.log.first(), u"compare.Initialize"_s);
    app.ExitInstance();
}

TEST_F(QuillestraApp, ApplyUpdateHandsThePackageOverAndEnds)
{
    CQuillestraApp app(m_fake.Services());
    // The text after the colon reaches the updater as its arguments. The result is false because
    // this process has no window to run, yet the exit code below is 0: handing over is a success,
    // unlike a failed start.
    EXPECT_FALSE(app.InitInstance({u"-UpdaterArgs:/Silent"_s, u"-ApplyUpdate"_s, u"update.zip"_s}));
    EXPECT_EQ(m_fake.log, QStringList({u"updates.ApplyUpdate(update.zip,/Silent)"_s}));
    EXPECT_EQ(app.ExitInstance(), 0);

    // Without a package the program starts as usual.
    CFakeStartup fake;
    CQuillestraApp normal(fake.Services());
    EXPECT_TRUE(normal.InitInstance({u"-ApplyUpdate"_s}));
    EXPECT_EQ(fake.log.first(), u"report.Open"_s);
    normal.ExitInstance();
}

// The text rendering: no windows, and nothing stored changes.
class QuillestraAppText : public QuillestraApp
{
protected:
    void SetUp() override
    {
        QuillestraApp::SetUp();
        ASSERT_TRUE(m_files.isValid());
        m_document = m_files.filePath(u"press.qlx"_s);
        m_output = m_files.filePath(u"press.txt"_s);
        QFile document(m_document);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        // The fake answers the open without reading the file. The bytes are there so that a test
        // can prove that the analysis was not overwritten.
        document.write("analysis");
    }

    QTemporaryDir m_files;
    QString m_document, m_output;
};

TEST_F(QuillestraAppText, WritesTheRenderingWithoutWindowsOrWrites)
{
    SetNumber(3, 6); // a new installation
    SetNumber(62, 1); // a forced first run waiting
    SetNumber(77, 1);
    m_fake.root.AddChild(std::make_unique<CQVInfo>(u"Operator"_s, 0), false);

    CQuillestraApp app(m_fake.Services());
    // False here only means that there is no event loop to enter; the exit code tells whether the
    // rendering succeeded.
    EXPECT_FALSE(app.InitInstance({u"/PrintText"_s, m_document, m_output}));
    EXPECT_EQ(app.ExitInstance(), 0);
    // Compared with a windowed start, the library is located for text, it is not scanned, and the
    // risk systems are set up without permission to write. The frames are hidden before the
    // document is opened, and it is opened for reading only.
    EXPECT_EQ(m_fake.log,
        QStringList({u"report.Open"_s,
            u"grid.Initialize"_s,
            u"compare.Initialize"_s,
            u"library.Locate(text)"_s,
            u"risk.InitDefault"_s,
            u"spelling.Initialize"_s,
            u"doc.FramesVisible(0)"_s,
            u"doc.OpenToRead(press.qlx)"_s,
            u"report.Close"_s,
            u"grid.Shutdown"_s,
            u"compare.Cleanup"_s}));

    QFile output(m_output);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    // The summary comes first, then each section under a rule and a heading. A child is indented
    // by three spaces below its parent, as "Operator" is below "Press line". The risk section
    // keeps its heading although it has no rows.
    EXPECT_EQ(output.readAll(),
        QByteArray("Summary\n"
                   "\n=================================================================\nHazard Identification:\n\n"
                   "Press line\n   Operator\n"
                   "\n\n=================================================================\nRisk Assessment:\n"));

    // The settings stay as the running program left them; the one-shot options wait for the next
    // windowed start.
    EXPECT_EQ(m_settings.Store().GetNumber(77), 1);
    EXPECT_EQ(StoredNumber(62), 1);
    // Detection would have raised this to 7. Since it stays at 6, the next windowed start still
    // recognises the new installation.
    EXPECT_EQ(StoredNumber(3), 6);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

TEST_F(QuillestraAppText, WritesNoFileWhenItCannotRender)
{
    struct SCase
    {
        const char *label;
        QStringList arguments;
        bool documentOpens;
        bool opened;
        bool messaged;
    };
    const QString missingFolderOutput = m_files.filePath(u"missing/press.txt"_s);
    // Bad arguments are refused before the document is touched, including an output path that
    // names the analysis itself. A missing output folder only shows after the document was opened.
    // When the document does not open, the app adds no message of its own.
    const SCase cases[] = {
        {"document_not_opened", {u"-PrintText"_s, m_document, m_output}, false, true, false},
        {"no_output_path", {u"-PrintText"_s, m_document}, true, false, true},
        {"no_document", {u"-PrintText"_s}, true, false, true},
        {"output_is_the_analysis", {u"-PrintText"_s, m_document, m_document}, true, false, true},
        {"output_folder_missing", {u"-PrintText"_s, m_document, missingFolderOutput}, true, true, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        CFakeStartup fake;
        fake.documentOpens = c.documentOpens;
        // The prompt is shared by all cases, so the messages of the previous one must go before
        // this one's are counted.
        m_prompt->ClearShown();
        CQuillestraApp app(fake.Services());
        EXPECT_FALSE(app.InitInstance(c.arguments));
        EXPECT_NE(app.ExitInstance(), 0);
        EXPECT_EQ(fake.log.contains(u"doc.OpenToRead(press.qlx)"_s), c.opened);
        EXPECT_EQ(m_prompt->GetShown().size(), c.messaged ? 1 : 0);
        EXPECT_FALSE(QFile::exists(m_output));
        EXPECT_FALSE(QFile::exists(missingFolderOutput));
    }
    QFile document(m_document);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // The case that names the analysis as its own output must leave these bytes as SetUp wrote
    // them.
    EXPECT_EQ(document.readAll(), QByteArray("analysis"));
}
