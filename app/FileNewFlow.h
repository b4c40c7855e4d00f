#pragma once

#include <QString>

#include <memory>

#include "analysisinfo/InfoWizard.h"
#include "core/records/AnalysisInfo.h" // held by SNewAnalysis, whose users delete it

class CAnalysisDocuments;
class CQuillestraDoc;

// File New: the ordinary way to start an analysis and, the first time in a run, the program's greeting
// (disclaimer on a new installation, automatic product-update check, welcome dialog) before the
// new-analysis wizard. The flow asks its windows through the interfaces below, so that it runs and is
// tested without any.

enum class DisclaimerResult
{
    Agreed,
    Closed, // closed without agreeing
    NotShown, // the dialog could not be shown at all
};

struct SWelcomeResult
{
    enum class Choice
    {
        Cancelled,
        NewAnalysis,
        OpenExisting,
    };
    Choice choice = Choice::Cancelled;
    // The chosen recent file; empty when the user asked to browse for one.
    QString path;
};

// What the new-analysis wizard made: the root of the new analysis (its application says product or
// process), or, when the analysis was opened from a template, nothing to take over because the
// document holds it already; with the assessment approach chosen and the wizard's answers that apply
// once the document holds the analysis.
struct SNewAnalysis
{
    std::unique_ptr<CAnalysisInfo> root;
    bool hazardBased = false;
    bool fromTemplate = false;
    // The wizard's answers: the form to attach, the checklist chosen, the template's name.
    SInfoWizardState answers;

    bool IsMade() const { return root || fromTemplate; }
};

// The dialogs File New shows.
class IFileNewDialogs
{
public:
    virtual ~IFileNewDialogs() = default;
    virtual DisclaimerResult ShowDisclaimer() = 0;
    virtual SWelcomeResult RunWelcome() = 0;
    virtual SNewAnalysis RunNewAnalysis() = 0;
    // "New Analysis Created" for an analysis made from a template; true when the user asked for the
    // analysis's properties.
    virtual bool RunNewAnalysisCreated(const QString &analysisName, const QString &templateName) = 0;
};

// What File New does to the document and the main window.
class IFileNewHost
{
public:
    virtual ~IFileNewHost() = default;
    virtual bool IsAnalysisOpen() const = 0;
    // Replaces the open analysis by a new empty document after offering to save it; false when the user
    // cancelled or it failed.
    virtual bool NewEmptyDocument() = 0;
    virtual void ShowPlaceholderView() = 0;
    virtual bool IsPlaceholderShown() const = 0;
    // Shows the analysis view and refreshes every view of the document.
    virtual void ShowAnalysisView() = 0;
    // Empties the document's risk scoring system before a new analysis is made.
    virtual void ClearRiskModel() = 0;
    // Makes the new analysis the document's (ApplyNewAnalysis does this on a CQuillestraDoc), marked
    // to show its first task when it made one.
    virtual void TakeNewAnalysis(SNewAnalysis analysis) = 0;
    // File Open: asks for a file and opens it.
    virtual void FileOpen() = 0;
    // Opens the analysis; a failure is told to the user and leaves the placeholder view shown.
    virtual void OpenDocumentFile(const QString &path) = 0;
    // Has the main window download and apply the update found.
    virtual void PostRunUpdate() = 0;
    // The analysis-information sheet of the open analysis, on tab page.
    virtual void ShowAnalysisProperties(int page) = 0;
};

// The document half of File New's host, over the program's analysis documents; the main window adds
// the views, File Open and the update hand-over.
class CFileNewDocumentHost : public IFileNewHost
{
public:
    explicit CFileNewDocumentHost(CAnalysisDocuments &documents);

    bool IsAnalysisOpen() const override;
    bool NewEmptyDocument() override;
    void ClearRiskModel() override;
    void TakeNewAnalysis(SNewAnalysis analysis) override;

private:
    CAnalysisDocuments &m_documents;
};

// The product update client as File New and the update command use it.
class IProductUpdates
{
public:
    virtual ~IProductUpdates() = default;
    // The product-update options dialog; opened from the menu it offers a manual package. Returns 0
    // for nothing, 1 for "check now", 2 for a manual package (then in package).
    virtual int RunUpdateOptions(bool fromMenu, QString &package) = 0;
    // Checks for a newer version and asks whether the user wants it; false when the check failed or
    // nothing is to be installed.
    virtual bool CheckForUpdate(bool reportUpToDate) = 0;
};

// Whether the automatic update check is due: mode 1 reminds, 2 checks, 0 never; lastCheck is in
// seconds since 1970 (0 never checked); a check is due once the whole days since the last one reach
// the mode's interval.
bool IsUpdateCheckDue(int mode, qint64 lastCheck, qint64 now, int remindDays, int autoDays);

// Makes analysis the document's: the root is set (which loads the active checklist; a template's
// analysis, open already, loads the checklist chosen in the wizard), the document's risk scoring
// system becomes the current one (filled from the library's default when empty), a hazard-based
// analysis gets its starting items, and the chosen form is attached, the document's only attachment
// unless the template brought its own. True when it made the analysis's first user and task (a
// hazard-based analysis), where identification begins.
bool ApplyNewAnalysis(CQuillestraDoc &document, SNewAnalysis analysis);

// The state of the application object that File New reads and changes.
struct SFileNewState
{
    bool welcomeFlowPending = true;
    bool newInstallation = false;
    bool firstRun = false;
    bool startupInProgress = false;
    bool reducedMenuShown = false;
};

class CFileNewFlow
{
public:
    CFileNewFlow(IFileNewDialogs &dialogs, IFileNewHost &host, IProductUpdates &updates);

    void Run(SFileNewState &state);

private:
    enum class PassResult
    {
        Made, // a new analysis was made or one was opened
        Nothing, // cancelled or failed: the welcome dialog comes back while the welcome flow is pending
    };
    enum class WelcomeStep
    {
        Abandon, // the welcome flow ends here for this run
        Stop, // start-up is still running: nothing more now
        NewAnalysis,
        OpenExisting,
    };

    WelcomeStep RunWelcomeStep(SFileNewState &state, QString &path);
    bool RunUpdateCheck(const SFileNewState &state);
    PassResult MakeNewAnalysis();
    PassResult OpenExisting(const QString &path);

    IFileNewDialogs &m_dialogs;
    IFileNewHost &m_host;
    IProductUpdates &m_updates;
    bool m_disclaimerShown = false;
    // An analysis made from a template, to be announced once it shows: its name and the template's.
    bool m_madeFromTemplate = false;
    QString m_analysisName;
    QString m_templateName;
};
