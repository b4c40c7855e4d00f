/*
 * Drives CFileNewFlow with one recorder that plays its dialogs, its host and its update client,
 * then compares the recorder's log with the expected order of calls. A run is steered by three
 * things: the answers queued in the recorder, the numbers written to the settings store, and the
 * flags in SFileNewState, whose welcomeFlowPending separates the start-up welcome flow from a
 * plain File New. The later tests leave the recorder behind: they hand an SNewAnalysis to real
 * documents and check what becomes of its root, its checklist, its mark and the save prompt. The
 * settings scope must exist before a test writes a setting or runs the flow.
 */
#include "app/FileNewFlow.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/QuillestraApp.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/document/QuillestraDocServices.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/docview/RecentFileList.h"
#include "platform/storage/StorageFile.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int WELCOME_DIALOG = 33;
constexpr int UPDATES_MODE = 46;
constexpr int UPDATES_LAST_CHECK = 49;
constexpr int LEAN_ENABLED = 77;
// In seconds, because the last check is kept as seconds since the epoch.
constexpr qint64 DAY = 86400;

// The dialogs, the main window and the update client of File New as one recorder: each call is logged,
// and each dialog answers from its queue (the last answer repeats).
class CFakeFileNew final : public IFileNewDialogs, public IFileNewHost, public IProductUpdates
{
public:
    QStringList log;
    // Each queue starts with one answer that lets the flow go forward, so a test sets just the
    // answers it cares about. A queue must hold at least one answer, since Next reads the front
    // without looking at the size.
    std::deque<DisclaimerResult> disclaimers{DisclaimerResult::Agreed};
    std::deque<SWelcomeResult> welcomes{{SWelcomeResult::Choice::NewAnalysis, {}}};
    std::deque<bool> analysesMade{true};
    // These two flags are the recorder's model of the main window. The flow reads them back
    // through IsAnalysisOpen and IsPlaceholderShown, so they must change as the calls come in, or
    // later steps of the same run would decide on stale state.
    bool analysisOpen = false;
    bool saveAccepted = true;
    bool placeholderShown = false;
    bool openSucceeds = true;
    int updateOptionsResult = 0;
    bool updateWanted = false;
    // The wizard opens a template instead of making a new root; the user asks for its properties.
    bool fromTemplate = false;
    bool propertiesWanted = false;

    DisclaimerResult ShowDisclaimer() override
    {
        log << u"disclaimer"_s;
        return Next(disclaimers);
    }
    SWelcomeResult RunWelcome() override
    {
        log << u"welcome"_s;
        return Next(welcomes);
    }
    SNewAnalysis RunNewAnalysis() override
    {
        log << u"newAnalysis"_s;
        SNewAnalysis analysis;
        // A cancelled wizard returns the analysis as constructed, with neither a root nor the
        // template flag set by this class.
        if (!Next(analysesMade))
            return analysis;
        analysis.answers.info.name = u"Press line"_s;
        if (fromTemplate) {
            analysis.fromTemplate = true;
            // The root stays null here: with a template the analysis is already in the opened
            // document, and just the wizard's answers travel on.
            analysis.answers.templateName = u"Process template"_s;
        } else {
            analysis.root = std::make_unique<CProductAnalysisInfo>();
        }
        return analysis;
    }
    bool RunNewAnalysisCreated(const QString &name, const QString &templateName) override
    {
        log << u"created(%1, %2)"_s.arg(name, templateName);
        return propertiesWanted;
    }

    bool IsAnalysisOpen() const override { return analysisOpen; }
    bool NewEmptyDocument() override
    {
        log << u"savePrompt"_s;
        // An accepted prompt closes the open analysis, as the flow expects to go on without one. A
        // refused prompt leaves it open.
        if (saveAccepted)
            analysisOpen = false;
        return saveAccepted;
    }
    void ShowPlaceholderView() override
    {
        // Logged only when the placeholder newly appears, so the expected logs do not depend on
        // how often the flow asks for a view that is already there.
        if (!placeholderShown)
            log << u"placeholder"_s;
        placeholderShown = true;
    }
    bool IsPlaceholderShown() const override { return placeholderShown; }
    void ShowAnalysisView() override
    {
        log << u"analysisView"_s;
        placeholderShown = false;
    }
    void ClearRiskModel() override { log << u"clearRiskModel"_s; }
    void TakeNewAnalysis(SNewAnalysis analysis) override
    {
        // Records whether a root came along, which tells a new analysis from one made from a
        // template.
        log << (analysis.root ? u"take"_s : u"take(null)"_s);
        analysisOpen = true;
    }
    void FileOpen() override { Open(u"fileOpen"_s); }
    void OpenDocumentFile(const QString &path) override { Open(u"open(%1)"_s.arg(path)); }
    void PostRunUpdate() override { log << u"postRunUpdate"_s; }
    void ShowAnalysisProperties(int page) override { log << u"properties(%1)"_s.arg(page); }

    int RunUpdateOptions(bool fromMenu, QString &) override
    {
        // The bool is formatted as a number, so the log reads updateOptions(0) for a call that did
        // not come from the menu. The entries of checkForUpdate work the same way.
        log << u"updateOptions(%1)"_s.arg(fromMenu);
        return updateOptionsResult;
    }
    bool CheckForUpdate(bool report) override
    {
        log << u"checkForUpdate(%1)"_s.arg(report);
        return updateWanted;
    }

    // The recorder is passed three times, once for each interface, so that calls to dialogs, host
    // and update client land in one log in their true order.
    void Run(SFileNewState &state) { CFileNewFlow(*this, *this, *this).Run(state); }

private:
    template <typename T>
    static T Next(std::deque<T> &answers)
    {
        T answer = std::move(answers.front());
        // The last answer stays in the queue, so front() remains valid however many times a dialog
        // is run.
        if (answers.size() > 1)
            answers.pop_front();
        return answer;
    }
    void Open(const QString &entry)
    {
        log << entry;
        // A failed open changes neither flag. The flow can recognise the failure by the
        // placeholder still being shown and no analysis being open.
        if (openSucceeds) {
            placeholderShown = false;
            analysisOpen = true;
        }
    }
};

void SetNumber(int id, int value)
{
    GetSettingsStore().SetValue(id, &value, nullptr);
}

class FileNewFlowTest : public testing::Test
{
protected:
    FileNewFlowTest()
    {
        // No automatic check unless a test asks for one.
        SetNumber(UPDATES_MODE, 0);
    }

    // Members are constructed before the constructor's body runs, so the scoped store is already
    // there when the body writes the update mode.
    CScopedSettingsStore m_settings;
    CFakeFileNew m_fake;
    SFileNewState m_state;
};

// The disclaimer comes before the welcome dialog here and, once agreed to, is not asked again
// before the wizard. Without a new installation it appears after the choice of a new analysis.
TEST_F(FileNewFlowTest, NewInstallationShowsDisclaimerOnceThenWelcomeThenNewAnalysis)
{
    SetNumber(UPDATES_MODE, 2); // due (never checked), but a new installation skips the check
    m_state.newInstallation = true;
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log,
        QStringList({u"placeholder"_s,
            u"disclaimer"_s,
            u"welcome"_s,
            u"clearRiskModel"_s,
            u"newAnalysis"_s,
            u"take"_s,
            u"analysisView"_s}));
    EXPECT_FALSE(m_state.welcomeFlowPending);
}

TEST_F(FileNewFlowTest, AnAnalysisFromATemplateIsAnnouncedOnceItShowsThenItsPropertiesOnRequest)
{
    m_state.welcomeFlowPending = false;
    m_fake.fromTemplate = true;
    for (const bool wanted : {false, true}) {
        m_fake.log.clear();
        // Set by hand so that neither pass logs the placeholder.
        m_fake.placeholderShown = true;
        m_fake.propertiesWanted = wanted;
        m_fake.Run(m_state);
        QStringList expected{u"clearRiskModel"_s,
            u"newAnalysis"_s,
            u"take(null)"_s,
            u"analysisView"_s,
            u"created(Press line, Process template)"_s};
        if (wanted)
            expected << u"properties(0)"_s;
        // The first pass leaves its analysis open, so the second may begin with a save prompt.
        // Cutting the log at clearRiskModel lets both passes share one expectation.
        EXPECT_EQ(m_fake.log.mid(m_fake.log.indexOf(u"clearRiskModel"_s)), expected) << wanted;
    }
    // An analysis not made from a template is not announced.
    m_fake.fromTemplate = false;
    m_fake.log.clear();
    m_fake.Run(m_state);
    // The entries are joined first because the test looks for part of an entry: created is logged
    // with its arguments, and a search of the list itself would match whole entries only.
    EXPECT_FALSE(m_fake.log.join(u' ').contains(u"created"_s));
}

// A last check of 0 counts as never checked, so the check is due. Mode 2 checks without asking
// first and without a report, hence checkForUpdate(0). Once the update is accepted no welcome
// dialog follows, and the welcome flow is used up.
TEST_F(FileNewFlowTest, DueCheckRunsBeforeWelcomeAndAnAcceptedUpdateEndsTheFlow)
{
    SetNumber(UPDATES_MODE, 2);
    SetNumber(UPDATES_LAST_CHECK, 0);
    m_fake.updateWanted = true;
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s, u"checkForUpdate(0)"_s, u"postRunUpdate"_s}));
    EXPECT_FALSE(m_state.welcomeFlowPending);
}

TEST_F(FileNewFlowTest, FailedCheckGoesOnToTheWelcomeAndRecordsNothing)
{
    SetNumber(UPDATES_MODE, 2);
    SetNumber(UPDATES_LAST_CHECK, 0);
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log.mid(0, 3), QStringList({u"placeholder"_s, u"checkForUpdate(0)"_s, u"welcome"_s}));
    EXPECT_FALSE(m_fake.log.contains(u"postRunUpdate"_s));
    // The time of the last check is still 0, so the check stays due for the next start.
    EXPECT_EQ(GetSettingsStore().GetNumber(UPDATES_LAST_CHECK), 0);
}

TEST_F(FileNewFlowTest, ReminderModeAsksFirstAndChecksOnlyOnCheckNow)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    SetNumber(UPDATES_MODE, 1);
    // The extra minute puts the last check clearly past fifteen whole days. The cast is needed
    // because SetNumber takes an int.
    SetNumber(UPDATES_LAST_CHECK, int(now - 15 * DAY - 60));
    m_fake.updateOptionsResult = 1;
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log.mid(0, 4),
        QStringList({u"placeholder"_s, u"updateOptions(0)"_s, u"checkForUpdate(1)"_s, u"welcome"_s}));

    // The second half needs a state of its own, because the first run has already gone through the
    // welcome flow on m_state.
    CFakeFileNew declined;
    SFileNewState state;
    declined.updateOptionsResult = 0;
    CFileNewFlow(declined, declined, declined).Run(state);
    EXPECT_FALSE(declined.log.contains(u"checkForUpdate(1)"_s));
    EXPECT_TRUE(declined.log.contains(u"welcome"_s));
}

// The last two arguments are the intervals in days, 15 for mode 1 and 20 for mode 2. Part days do
// not count: 14 days and 86399 seconds are 1295999 seconds, still 14 whole days and not due, while
// one second more makes 15 and is due. The mode comes before the dates, so mode 0 is not due even
// when no check was ever made, and a last check in the future is not due either.
TEST(UpdateCheckDue, FollowsModeAndWholeDays)
{
    const qint64 last = 1'700'000'000;
    struct SCase
    {
        const char *label;
        int mode;
        qint64 lastCheck, now;
        bool due;
    } const cases[] = {
        {"never_checked", 2, 0, last, true},
        {"mode_off", 0, 0, last, false},
        {"remind_14_days", 1, last, last + 14 * DAY + DAY - 1, false},
        {"remind_15_days", 1, last, last + 15 * DAY, true},
        {"auto_uses_its_own_interval", 2, last, last + 15 * DAY, false},
        {"auto_20_days", 2, last, last + 20 * DAY, true},
        {"clock_set_back", 1, last, last - 30 * DAY, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IsUpdateCheckDue(c.mode, c.lastCheck, c.now, 15, 20), c.due);
    }
}

TEST_F(FileNewFlowTest, CancelledNewAnalysisBringsWelcomeBackDuringTheWelcomeFlow)
{
    m_fake.analysesMade = {false, true};
    // The second answer ends the loop. With NewAnalysis alone the queue would repeat it, and the
    // welcome dialog would lead to the wizard again.
    m_fake.welcomes = {{SWelcomeResult::Choice::NewAnalysis, {}}, {SWelcomeResult::Choice::Cancelled, {}}};
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log.count(u"welcome"_s), 2);
    EXPECT_EQ(m_fake.log.count(u"newAnalysis"_s), 1);
    EXPECT_FALSE(m_fake.log.contains(u"analysisView"_s));
    EXPECT_FALSE(m_state.welcomeFlowPending);
    EXPECT_TRUE(m_fake.placeholderShown);
}

// Unlike in the welcome flow, a cancelled wizard ends the run at once. The risk model has been
// cleared by then, since that happens before the wizard opens.
TEST_F(FileNewFlowTest, CancelledNewAnalysisFromTheMenuLeavesThePlaceholder)
{
    m_state.welcomeFlowPending = false;
    m_fake.analysesMade = {false};
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s, u"disclaimer"_s, u"clearRiskModel"_s, u"newAnalysis"_s}));
    EXPECT_TRUE(m_fake.placeholderShown);
}

TEST_F(FileNewFlowTest, CancelledDisclaimerMakesNoAnalysis)
{
    // From the menu: nothing more happens.
    m_state.welcomeFlowPending = false;
    m_fake.disclaimers = {DisclaimerResult::Closed};
    m_fake.Run(m_state);
    // The log ends before clearRiskModel, so a disclaimer that is not agreed to leaves the current
    // risk model alone.
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s, u"disclaimer"_s}));

    // In the welcome flow: the welcome dialog comes back.
    CFakeFileNew welcomeFlow;
    SFileNewState state;
    welcomeFlow.disclaimers = {DisclaimerResult::Closed};
    welcomeFlow.welcomes = {{SWelcomeResult::Choice::NewAnalysis, {}}, {SWelcomeResult::Choice::Cancelled, {}}};
    CFileNewFlow(welcomeFlow, welcomeFlow, welcomeFlow).Run(state);
    EXPECT_EQ(welcomeFlow.log, QStringList({u"placeholder"_s, u"welcome"_s, u"disclaimer"_s, u"welcome"_s}));
    EXPECT_FALSE(state.welcomeFlowPending);
}

TEST_F(FileNewFlowTest, DisclaimerOfNewInstallation)
{
    // Closed without agreeing: the flow goes on to the welcome dialog.
    m_state.newInstallation = true;
    m_fake.disclaimers = {DisclaimerResult::Closed};
    m_fake.welcomes = {{SWelcomeResult::Choice::Cancelled, {}}};
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s, u"disclaimer"_s, u"welcome"_s}));

    // Not shown at all: the welcome flow is given up.
    CFakeFileNew failing;
    SFileNewState state;
    state.newInstallation = true;
    // NotShown differs from Closed: a user who closes the disclaimer still gets the welcome
    // dialog, but if it could not be shown the run stops there.
    failing.disclaimers = {DisclaimerResult::NotShown};
    CFileNewFlow(failing, failing, failing).Run(state);
    EXPECT_EQ(failing.log, QStringList({u"placeholder"_s, u"disclaimer"_s}));
    EXPECT_FALSE(state.welcomeFlowPending);
}

TEST_F(FileNewFlowTest, OpeningFromWelcome)
{
    // A recent file that opens; the analysis view came with the open.
    m_fake.welcomes = {{SWelcomeResult::Choice::OpenExisting, u"/a/press.qlx"_s}};
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s, u"welcome"_s, u"open(/a/press.qlx)"_s}));
    EXPECT_FALSE(m_state.welcomeFlowPending);

    // Browse, then a failed open: the welcome dialog comes back.
    CFakeFileNew failing;
    SFileNewState state;
    failing.openSucceeds = false;
    // An empty path stands for Browse and leads to FileOpen. A path, as in the first half, goes to
    // OpenDocumentFile.
    failing.welcomes = {{SWelcomeResult::Choice::OpenExisting, {}}, {SWelcomeResult::Choice::Cancelled, {}}};
    CFileNewFlow(failing, failing, failing).Run(state);
    EXPECT_EQ(failing.log, QStringList({u"placeholder"_s, u"welcome"_s, u"fileOpen"_s, u"welcome"_s}));
}

// The flow counts as done although no dialog was shown, so the next File New acts as a plain one.
TEST_F(FileNewFlowTest, WelcomeSwitchedOffEndsTheFlowOnThePlaceholder)
{
    SetNumber(WELCOME_DIALOG, 0);
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s}));
    EXPECT_FALSE(m_state.welcomeFlowPending);
}

// The two cases stop at different points. During start-up the placeholder is still put up and the
// welcome flow stays pending for a later run. Under the reduced menu the run returns before it
// touches the view.
TEST_F(FileNewFlowTest, DoesNothingDuringStartupOrUnderTheReducedMenu)
{
    m_state.startupInProgress = true;
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"placeholder"_s}));
    EXPECT_TRUE(m_state.welcomeFlowPending);

    CFakeFileNew reduced;
    SFileNewState state;
    state.reducedMenuShown = true;
    CFileNewFlow(reduced, reduced, reduced).Run(state);
    EXPECT_TRUE(reduced.log.isEmpty());
}

// The save prompt has to come before any change of state. After a cancel the analysis, the pending
// welcome flow and the setting are as they were, and the same state can be run again. The setting
// drops to 0 only in the second run, where the prompt is accepted.
TEST_F(FileNewFlowTest, CancelledSavePromptChangesNothing)
{
    SetNumber(LEAN_ENABLED, 1);
    m_fake.analysisOpen = true;
    m_fake.saveAccepted = false;
    m_fake.Run(m_state);
    EXPECT_EQ(m_fake.log, QStringList({u"savePrompt"_s}));
    EXPECT_TRUE(m_fake.analysisOpen);
    EXPECT_TRUE(m_state.welcomeFlowPending);
    EXPECT_EQ(GetSettingsStore().GetNumber(LEAN_ENABLED), 1);

    m_fake.saveAccepted = true;
    m_fake.Run(m_state);
    EXPECT_EQ(GetSettingsStore().GetNumber(LEAN_ENABLED), 0);
}

TEST_F(FileNewFlowTest, ApplicationRunsTheWelcomeFlowOnce)
{
    // File New asks its dialogs, host and update client, none of the start-up services.
    CQuillestraApp app(SStartupServices{});
    m_fake.welcomes = {{SWelcomeResult::Choice::Cancelled, {}}};
    app.OnFileNew(m_fake, m_fake, m_fake);
    EXPECT_FALSE(app.IsWelcomeFlowPending());
    m_fake.log.clear();
    app.OnFileNew(m_fake, m_fake, m_fake);
    // No placeholder entry appears, because the recorder still shows it from the first call. There
    // is no save prompt either, since the cancelled welcome dialog left no analysis open.
    EXPECT_EQ(m_fake.log,
        QStringList({u"disclaimer"_s, u"clearRiskModel"_s, u"newAnalysis"_s, u"take"_s, u"analysisView"_s}));
}

// Document services that count the loads of the active checklist.
class CCountingChecklistLoads final : public IDocumentServices
{
public:
    // Installing hands back the services that were there before, and the destructor puts them
    // back. Objects of this class must therefore end in the reverse order of their creation, or an
    // outdated pointer would be reinstalled.
    CCountingChecklistLoads()
        : m_previous(InstallDocumentServices(this))
    {
    }
    ~CCountingChecklistLoads() override { InstallDocumentServices(m_previous); }

    bool IsWordConnected() override { return false; }
    void SetCurrentRiskModel(CRiskModelBase *, bool, int) override { }
    void LoadActiveChecklist(int) override { ++loads; }
    bool IsChecklistInLibrary(const QString &) override { return true; }
    SChecklistChoice AskChecklist(int, const QString &, const QString &) override { return {}; }
    bool ConfirmFileUpdate() override { return true; }

    int loads = 0;

private:
    IDocumentServices *m_previous;
};

// A template's analysis was opened with the checklist active then: the one chosen in the wizard is
// loaded before the analysis shows, and only when one was chosen.
TEST(NewAnalysis, FromATemplateLoadsTheChecklistChosenInTheWizard)
{
    CScopedSettingsStore settings;
    for (const bool chosen : {false, true}) {
        CQuillestraDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        auto root = std::make_unique<CProcessAnalysisInfo>();
        root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
        document.SetAnalysisInfo(std::move(root));
        // Created after the document is set up, so that only loads made by ApplyNewAnalysis are
        // counted. It is also destroyed before the document, which then closes under the previous
        // services.
        CCountingChecklistLoads services;
        SNewAnalysis analysis;
        analysis.fromTemplate = true;
        // The checklist's name is set in both passes, so this flag alone decides whether it is
        // loaded.
        analysis.answers.useCurrentChecklist = !chosen;
        analysis.answers.selectedChecklist = u"Process"_s;
        ApplyNewAnalysis(document, std::move(analysis));
        EXPECT_EQ(services.loads, chosen ? 1 : 0) << chosen;
        // The analysis handed over has no root. The document must keep the one it already has and
        // not replace it with null.
        EXPECT_NE(document.GetAnalysisInfo(), nullptr);
    }
}

TEST(NewAnalysis, BecomesTheDocumentsWithItsStartingItems)
{
    CScopedSettingsStore settings;
    CQuillestraDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    SNewAnalysis analysis;
    analysis.root = std::make_unique<CProcessAnalysisInfo>();
    analysis.root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    analysis.root->SetName(u"Press line"_s);
    // This asks for the starting items: the root comes in without children and has one afterwards.
    // The new analysis also leaves the document modified, so closing it will ask about saving.
    analysis.hazardBased = true;
    EXPECT_TRUE(ApplyNewAnalysis(document, std::move(analysis))) << "it made the first user and task";
    ASSERT_NE(document.GetAnalysisInfo(), nullptr);
    EXPECT_EQ(document.GetAnalysisInfo()->GetName(), u"Press line"_s);
    EXPECT_EQ(document.GetAnalysisInfo()->GetChildren().GetSize(), 1);
    EXPECT_TRUE(document.IsModified());
}

// The main window's half of the host does not take part here.
class CDocumentHostOnly final : public CFileNewDocumentHost
{
public:
    using CFileNewDocumentHost::CFileNewDocumentHost;
    void ShowPlaceholderView() override { }
    bool IsPlaceholderShown() const override { return true; }
    void ShowAnalysisView() override { }
    void FileOpen() override { }
    void OpenDocumentFile(const QString &) override { }
    void PostRunUpdate() override { }
    void ShowAnalysisProperties(int) override { }
};

// The host's document half on the program's own documents: a new analysis becomes the open one, and a
// cancelled save prompt keeps it.
TEST(FileNewDocumentHost, TakesNewAnalysisAndKeepsItWhenSavingIsCancelled)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CAnalysisDocuments documents;
    ASSERT_TRUE(documents.OpenEmptyDocument());
    CDocumentHostOnly host(documents);
    // An open document is not yet an open analysis: the empty one has no analysis root.
    EXPECT_FALSE(host.IsAnalysisOpen());

    host.ClearRiskModel();
    SNewAnalysis analysis;
    analysis.root = std::make_unique<CProductAnalysisInfo>();
    analysis.root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    analysis.hazardBased = true;
    host.TakeNewAnalysis(std::move(analysis));
    ASSERT_TRUE(host.IsAnalysisOpen());
    // Kept to compare identity after the cancelled prompt. The document owns the root, so this
    // pointer must not be used once NewEmptyDocument has succeeded.
    const CQVInfo *root = documents.GetAnalysisRoot();
    EXPECT_EQ(root->GetChildren().GetAt(0)->GetName(), u"All Users"_s);
    // The analysis is marked to show its new task, once.
    EXPECT_TRUE(documents.TakeNewAnalysisMark());
    // Taking the mark clears it, so a second call finds nothing.
    EXPECT_FALSE(documents.TakeNewAnalysisMark());

    // The new analysis has not been saved, so replacing it raises the save prompt, which takes
    // this queued answer.
    prompt->QueueAnswer(PromptButtons::IDCANCEL);
    EXPECT_FALSE(host.NewEmptyDocument());
    // The same object and not just an equal one: the cancel must come before anything is torn
    // down.
    EXPECT_EQ(documents.GetAnalysisRoot(), root);

    prompt->QueueAnswer(PromptButtons::IDNO);
    EXPECT_TRUE(host.NewEmptyDocument());
    EXPECT_FALSE(host.IsAnalysisOpen());

    // A mark not taken goes with its analysis.
    SNewAnalysis again;
    again.root = std::make_unique<CProductAnalysisInfo>();
    again.root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    again.hazardBased = true;
    host.TakeNewAnalysis(std::move(again));
    prompt->QueueAnswer(PromptButtons::IDNO);
    ASSERT_TRUE(host.NewEmptyDocument());
    // The mark was set by the second TakeNewAnalysis and not taken. If it outlived its analysis,
    // the next document would be treated as a new analysis.
    EXPECT_FALSE(documents.TakeNewAnalysisMark());
}

// A template is only read: another program holding it asks nothing, it is not taken for writing, it
// stays off the recent files, and the analysis made from it is untitled until saved.
TEST(AnalysisDocuments, ATemplateOpensReadOnlyOffTheRecentFilesAsAnUntitledAnalysis)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Line.qlx"_s);
    {
        // The block destroys the writer's documents before the file is opened again, so that
        // otherProgram is its only holder.
        CAnalysisDocuments writer;
        ASSERT_TRUE(writer.OpenEmptyDocument());
        auto root = std::make_unique<CProcessAnalysisInfo>();
        root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
        root->SetName(u"Line"_s);
        writer.GetDocument()->SetAnalysisInfo(std::move(root));
        ASSERT_TRUE(writer.GetDocument()->DoSave(path));
    }
    CStorageFile otherProgram;
    ASSERT_TRUE(otherProgram.Open(path));
    // The test means something only if the file is really held for writing, so this is checked
    // before the template is opened.
    ASSERT_TRUE(otherProgram.IsWritable());

    CAnalysisDocuments documents;
    ASSERT_TRUE(documents.OpenEmptyDocument());
    ASSERT_TRUE(documents.OpenTemplateFile(path));
    EXPECT_TRUE(prompt->GetShown().isEmpty()) << "no question about the file in use";
    const CQuillestraDoc *document = documents.GetDocument();
    ASSERT_NE(document->GetAnalysisInfo(), nullptr);
    EXPECT_EQ(document->GetAnalysisInfo()->GetName(), u"Line"_s);
    EXPECT_EQ(document->GetTitle(), u"Untitled"_s);
    // Without a path a save cannot go back to the template's file by itself.
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_FALSE(document->HasWriteAccess());
    EXPECT_FALSE(documents.GetDocManager().GetRecentFileList().GetPaths().contains(path));

    // Opened while nobody holds it, the template is still not taken for writing: others may change it.
    otherProgram.Close();
    prompt->QueueAnswer(PromptButtons::IDNO); // the untitled analysis is not saved
    ASSERT_TRUE(documents.OpenEmptyDocument());
    ASSERT_TRUE(documents.OpenTemplateFile(path));
    // The template's analysis is still open in documents at this point. Getting write access here
    // shows that opening it left no hold on the file.
    CStorageFile after;
    ASSERT_TRUE(after.Open(path));
    EXPECT_TRUE(after.IsWritable());
}

} // namespace
