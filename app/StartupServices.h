#pragma once

#include <QString>

#include <functional>
#include <optional>

class CQVInfo;
class IPackageProcessUi;
class QIODevice;

// What start-up and shutdown ask of the other modules and of the program's windows. Each module
// plugs in its own implementation (CProgramServices holds the program's).

enum class ServiceResult
{
    Done,
    Failed, // the module told the user (or is meant to stay silent); start-up ends
};

// The report engine and its cache of prepared report jobs.
class IReportEngine
{
public:
    virtual ~IReportEngine() = default;
    virtual ServiceResult Open() = 0;
    // Destroys the job cache, deletes every open job and closes the engine.
    virtual void Close() = 0;
};

// The grid kit under the assessment grids and the risk-map editor, with their grid kinds registered.
class IGridKit
{
public:
    virtual ~IGridKit() = default;
    virtual ServiceResult Initialize() = 0;
    virtual void Shutdown() = 0;
};

// The compare viewer of Compare Versions.
class ICompareViewer
{
public:
    virtual ~ICompareViewer() = default;
    virtual void Initialize() = 0;
    // Deletes the two text files of the last comparison.
    virtual void Cleanup() = 0;
};

// The product update client's hand-over of a package to the updater programs.
class IUpdateHandOver
{
public:
    virtual ~IUpdateHandOver() = default;
    // Checks the package (empty: the one downloaded last) and starts the updaters; Done when they have
    // it, Failed after telling the user or when the user declined. windows are the main window's
    // windows of processing; none before the main window exists, when nothing is asked.
    virtual ServiceResult ApplyUpdate(
        const QString &package, const QString &updaterArgs, IPackageProcessUi *windows) = 0;
};

// The library folder, its checklists and the shared library.
class ILibraryServices
{
public:
    virtual ~ILibraryServices() = default;

    struct SFolderCounts
    {
        int checklists = 0;
        int riskSystems = 0;
    };

    // Finds or creates the library folder and settles the active checklist; Failed after telling the
    // user. In text-rendering mode it must change nothing in the library or in the settings.
    virtual ServiceResult LocateLibrary(bool textRendering) = 0;
    // The checklist and risk scoring system files in the library folder; nothing when not known.
    virtual std::optional<SFolderCounts> ScanLibraryFolder() = 0;
    virtual void SetSharedLibraryEnabled(bool enabled) = 0;
    // The first-run set-up wizard; true when it changed the library.
    virtual bool RunSetupWizard(bool newInstallation) = 0;
    // Offers a marked update of the shared library when one is waiting.
    virtual void CheckSharedLibraryUpdate() = 0;
    virtual void RefreshCatalog() = 0;
};

// The installed risk scoring systems.
class IRiskScoringSystems
{
public:
    virtual ~IRiskScoringSystems() = default;
    // Settles the library's default system; allowWrite lets it install the built-in base system.
    virtual ServiceResult InitDefault(bool allowWrite) = 0;
};

class ISpellingEngine
{
public:
    virtual ~ISpellingEngine() = default;
    virtual ServiceResult Initialize() = 0;
};

// The analysis document through the document template.
class IAnalysisDocuments
{
public:
    virtual ~IAnalysisDocuments() = default;

    // Whether the frames of documents opened from now on are shown; a text rendering opens hidden.
    virtual void SetFramesVisible(bool visible) = 0;
    // The empty document the program starts with.
    virtual bool OpenEmptyDocument() = 0;
    // Opens the analysis; false after telling the user why (missing, damaged, newer file).
    virtual bool OpenDocumentFile(const QString &path) = 0;
    // The same for a rendering that only reads the analysis: the file is not taken from a program that
    // has it open (no lock), and nothing is asked when one does.
    virtual bool OpenDocumentToRead(const QString &path) = 0;
    // Asks for an analysis to open; empty when the user cancelled.
    virtual QString PromptFileToOpen() = 0;
    // Reads the recent-file list, which is saved after every change from now on.
    virtual void LoadRecentFileList() = 0;

    // The open analysis: its root record, and the summary of its analysis information as text.
    virtual const CQVInfo *GetAnalysisRoot() const = 0;
    virtual void WriteAnalysisSummary(QIODevice &file) const = 0;
};

// The windows that start-up shows: splash, main window, menus, timers.
class IStartupUi
{
public:
    virtual ~IStartupUi() = default;

    // Shows the splash for the given time; false when it cannot be shown.
    virtual bool ShowSplash(int milliseconds) = 0;
    // Finds the default printer without holding up start-up; calls ready with its name (empty when
    // there is none) on the user-interface thread.
    virtual void StartPrinterDefaults(std::function<void(const QString &printer)> ready) = 0;
    // Creates the main window (hidden); false after telling the user.
    virtual bool CreateMainWindow() = 0;
    virtual void ShowPlaceholderView() = 0;
    // Shows the open analysis in place of the placeholder; false when no placeholder was shown.
    virtual bool ShowAnalysisView() = 0;
    // Whether the main window exists and is shown.
    virtual bool IsMainWindowVisible() const = 0;
    // Has the main window check the open analysis's risk scoring system once its event loop runs.
    virtual void PostRiskSystemCheck() = 0;
    virtual void BuildReportsMenu() = 0;
    virtual void BuildResourcesMenu() = 0;
    virtual void ShowMainWindow() = 0;
    // Starts the document and the checklist auto-save timers.
    virtual void StartAutoSaveTimers() = 0;
    // The document timers alone, stopped around File Open and the saves, started again after them.
    virtual void StopDocumentAutoSave() = 0;
    virtual void StartDocumentAutoSave() = 0;
    // The reduced menu, under which the start-up commands do nothing, replaces the full one until
    // RestoreFullMenu.
    virtual void InstallReducedMenu() = 0;
    virtual void RestoreFullMenu() = 0;
    // Has the main window run the start-up continuation once its event loop runs.
    virtual void PostSplashDone() = 0;
    // The File New flow with the welcome dialog and the new-analysis wizard; false ends the program.
    virtual bool RunFileNew() = 0;
    virtual void ExitApplication() = 0;
};

// The implementations start-up works with; none owned.
struct SStartupServices
{
    IReportEngine *reportEngine;
    IGridKit *gridKit;
    ICompareViewer *compareViewer;
    IUpdateHandOver *updates;
    ILibraryServices *library;
    IRiskScoringSystems *riskSystems;
    ISpellingEngine *spelling;
    IAnalysisDocuments *documents;
    IStartupUi *ui; // none in the text rendering, which shows no window
};
