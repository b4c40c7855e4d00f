/*
 * Runs File New from the save prompt to the finished analysis. CFileNewFlow::Run repeats passes:
 * while the greeting is pending, RunWelcomeStep decides whether to stop, open an existing file or
 * make a new analysis. MakeNewAnalysis passes the wizard's result through the host, where
 * CFileNewDocumentHost has ApplyNewAnalysis put it into the document. The pending flag lives in
 * the caller's SFileNewState and so carries over between runs, while the template names are
 * members that last only until the analysis is announced.
 */
#include "app/FileNewFlow.h"

#include <QDateTime>

#include "analysisinfo/InfoWizard.h"
#include "app/AnalysisDocuments.h"
#include "core/document/QuillestraDoc.h"
#include "core/document/QuillestraDocServices.h"
#include "core/records/AnalysisInfo.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

namespace {

namespace Settings {
    constexpr int WELCOME_DIALOG = 33;
    constexpr int UPDATES_MODE = 46;
    constexpr int UPDATES_REMIND_INTERVAL = 47;
    constexpr int UPDATES_AUTO_INTERVAL = 48;
    constexpr int UPDATES_LAST_CHECK = 49;
    constexpr int LEAN_ENABLED = 77;
} // namespace Settings

constexpr int UPDATES_REMIND = 1;
constexpr int UPDATES_AUTOMATIC = 2;
constexpr int REMINDER_CHECK_NOW = 1;

constexpr qint64 SECONDS_PER_DAY = 86400;

} // namespace

bool IsUpdateCheckDue(int mode, qint64 lastCheck, qint64 now, int remindDays, int autoDays)
{
    if (mode != UPDATES_REMIND && mode != UPDATES_AUTOMATIC)
        return false;
    // Zero stands for "never checked" and makes the check due whatever the interval is.
    if (lastCheck == 0)
        return true;
    // The division drops a part day: with an interval of 7, a check 604799 seconds ago counts as 6
    // days and is not due; one second later it is. A last check in the future gives no positive
    // count of days.
    const qint64 days = (now - lastCheck) / SECONDS_PER_DAY;
    return days >= (mode == UPDATES_REMIND ? remindDays : autoDays);
}

bool ApplyNewAnalysis(CQuillestraDoc &document, SNewAnalysis analysis)
{
    // Moving the root out leaves analysis.root null, so the code below must work from the
    // document's root. A template's analysis arrives without a root because the document holds it
    // already; with neither there is nothing to apply.
    if (analysis.root)
        document.SetAnalysisInfo(std::move(analysis.root));
    else if (!analysis.fromTemplate)
        return false;
    CAnalysisInfo *root = document.GetAnalysisInfo();
    if (!root)
        return false;
    // The template's analysis was opened with the checklist active then.
    const SInfoWizardState &answers = analysis.answers;
    // A reload is needed only if the wizard's user picked a named checklist other than the current
    // one. LoadActiveChecklist tells the user about a failure itself, and the remaining steps
    // still run.
    if (analysis.fromTemplate && !answers.useCurrentChecklist && !answers.selectedChecklist.isEmpty())
        GetDocumentServices().LoadActiveChecklist(root->GetApplication());
    // The document's system is made by the risk scoring module, which makes this class.
    GetRiskModelList().SetCurrent(dynamic_cast<CRiskModel *>(document.GetRiskModel()), false, 0);
    if (analysis.hazardBased)
        AddHazardBasedStructure(*root);
    AttachWizardForm(document, answers);
    return analysis.hazardBased;
}

CFileNewDocumentHost::CFileNewDocumentHost(CAnalysisDocuments &documents)
    : m_documents(documents)
{
}

bool CFileNewDocumentHost::IsAnalysisOpen() const
{
    // Tests for the root and not for the document, so a document without an analysis counts as not
    // open and causes no save prompt.
    return m_documents.GetAnalysisRoot() != nullptr;
}

bool CFileNewDocumentHost::NewEmptyDocument()
{
    return m_documents.OpenEmptyDocument();
}

void CFileNewDocumentHost::ClearRiskModel()
{
    if (CQuillestraDoc *document = m_documents.GetDocument(); document && document->GetRiskModel())
        document->GetRiskModel()->Clear();
}

void CFileNewDocumentHost::TakeNewAnalysis(SNewAnalysis analysis)
{
    CQuillestraDoc *document = m_documents.GetDocument();
    // The mark is set only for a hazard-based analysis, the one case in which ApplyNewAnalysis
    // returns true.
    if (document && ApplyNewAnalysis(*document, std::move(analysis)))
        m_documents.SetNewAnalysisMark();
}

CFileNewFlow::CFileNewFlow(IFileNewDialogs &dialogs, IFileNewHost &host, IProductUpdates &updates)
    : m_dialogs(dialogs)
    , m_host(host)
    , m_updates(updates)
{
}

void CFileNewFlow::Run(SFileNewState &state)
{
    if (state.reducedMenuShown)
        return;
    // A save prompt that is cancelled leaves everything as it was, settings included.
    if (m_host.IsAnalysisOpen() && !m_host.NewEmptyDocument())
        return;
    int leanOff = 0;
    GetSettingsStore().SetValue(Settings::LEAN_ENABLED, &leanOff, nullptr);

    // While the welcome flow is pending, a pass that makes or opens nothing brings the welcome dialog
    // back.
    PassResult result = PassResult::Nothing;
    // Outside the greeting the condition fails after one pass, so a cancelled wizard simply ends
    // File New. While the greeting is pending, cancelling the wizard leads back to RunWelcomeStep.
    do {
        QString path;
        // This default sends a File New without a pending greeting straight to the wizard.
        WelcomeStep step = WelcomeStep::NewAnalysis;
        if (state.welcomeFlowPending) {
            step = RunWelcomeStep(state, path);
            // Returns with welcomeFlowPending still set, so a later Run shows the greeting;
            // Abandon clears the flag and ends it for good.
            if (step == WelcomeStep::Stop)
                return;
            if (step == WelcomeStep::Abandon) {
                state.welcomeFlowPending = false;
                return;
            }
        }
        result = step == WelcomeStep::OpenExisting ? OpenExisting(path) : MakeNewAnalysis();
    } while (result == PassResult::Nothing && state.welcomeFlowPending);

    state.welcomeFlowPending = false;
    // OpenExisting reports Made only once the placeholder is gone, so this switch of view serves
    // analyses made by the wizard.
    if (result == PassResult::Made && m_host.IsPlaceholderShown())
        m_host.ShowAnalysisView();
    if (result == PassResult::Made && m_madeFromTemplate
        && m_dialogs.RunNewAnalysisCreated(m_analysisName, m_templateName))
        m_host.ShowAnalysisProperties(0);
    // Reset so that a later Run that opens an existing file does not announce the earlier template
    // again.
    m_madeFromTemplate = false;
}

CFileNewFlow::WelcomeStep CFileNewFlow::RunWelcomeStep(SFileNewState &state, QString &path)
{
    // Comes before the start-up test, so the placeholder is in place even when the step stops
    // there.
    m_host.ShowPlaceholderView();
    if (state.startupInProgress)
        return WelcomeStep::Stop;

    if (state.newInstallation && !m_disclaimerShown) {
        const DisclaimerResult disclaimer = m_dialogs.ShowDisclaimer();
        m_disclaimerShown = true;
        if (disclaimer == DisclaimerResult::NotShown)
            return WelcomeStep::Abandon;
    }

    // Runs before the welcome setting is looked at, so switching the welcome dialog off does not
    // switch off the update check. A posted update ends the greeting, as the main window takes
    // over from there.
    const bool updatePosted = RunUpdateCheck(state);
    if (GetSettingsStore().GetNumber(Settings::WELCOME_DIALOG) == 0 || updatePosted)
        return WelcomeStep::Abandon;

    const SWelcomeResult welcome = m_dialogs.RunWelcome();
    switch (welcome.choice) {
    case SWelcomeResult::Choice::Cancelled:
        return WelcomeStep::Abandon;
    case SWelcomeResult::Choice::OpenExisting:
        // May be empty, which OpenExisting takes as the wish to browse for a file.
        path = welcome.path;
        return WelcomeStep::OpenExisting;
    case SWelcomeResult::Choice::NewAnalysis:
        break;
    }
    return WelcomeStep::NewAnalysis;
}

bool CFileNewFlow::RunUpdateCheck(const SFileNewState &state)
{
    // A new installation or a first run has other things to show first.
    if (state.newInstallation || state.firstRun)
        return false;
    CSettingsStore &settings = GetSettingsStore();
    const int mode = settings.GetNumber(Settings::UPDATES_MODE);
    const qint64 lastCheck = settings.GetNumber(Settings::UPDATES_LAST_CHECK);
    if (!IsUpdateCheckDue(mode,
            lastCheck,
            QDateTime::currentSecsSinceEpoch(),
            settings.GetNumber(Settings::UPDATES_REMIND_INTERVAL),
            settings.GetNumber(Settings::UPDATES_AUTO_INTERVAL)))
        return false;
    // Reminder mode asks first, and any answer but "check now" ends the check. Automatic mode goes
    // straight on.
    if (mode == UPDATES_REMIND) {
        QString package;
        if (m_updates.RunUpdateOptions(false, package) != REMINDER_CHECK_NOW)
            return false;
    }
    // The argument is true in reminder mode, where the user has just asked for the check and can
    // be told that there is nothing newer.
    if (!m_updates.CheckForUpdate(mode == UPDATES_REMIND))
        return false;
    m_host.PostRunUpdate();
    return true;
}

CFileNewFlow::PassResult CFileNewFlow::MakeNewAnalysis()
{
    m_host.ShowPlaceholderView();
    // Nobody starts an analysis without having agreed to the disclaimer in this File New.
    if (!m_disclaimerShown && m_dialogs.ShowDisclaimer() != DisclaimerResult::Agreed)
        return PassResult::Nothing;

    // Happens before the wizard opens, so the system stays emptied even if the wizard is then
    // cancelled.
    m_host.ClearRiskModel();
    SNewAnalysis analysis = m_dialogs.RunNewAnalysis();
    if (!analysis.IsMade())
        return PassResult::Nothing;
    // These copies must be taken before the hand-over below, which moves analysis away; Run needs
    // them for the announcement.
    m_madeFromTemplate = analysis.fromTemplate;
    m_analysisName = analysis.answers.info.name;
    m_templateName = analysis.answers.templateName;
    m_host.TakeNewAnalysis(std::move(analysis));
    return PassResult::Made;
}

CFileNewFlow::PassResult CFileNewFlow::OpenExisting(const QString &path)
{
    if (path.isEmpty())
        m_host.FileOpen();
    else
        m_host.OpenDocumentFile(path);
    // The host's open calls return nothing, so success is read from the view: a cancelled or
    // failed open leaves the placeholder shown.
    return m_host.IsPlaceholderShown() ? PassResult::Nothing : PassResult::Made;
}
