#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "app/CommandLineInfo.h"
#include "app/RenderSettings.h"
#include "app/StartupServices.h"

class CNamedMutex;
class QIODevice;
class IFileNewDialogs;
class IFileNewHost;
class IProductUpdates;

// The application object: start-up in its fixed order (the interlock with the updater programs, the
// command line, the modules, first-run detection, the windows), the start-up continuation once the
// splash ends, the text rendering of an analysis, and the shutdown.
class CQuillestraApp
{
public:
    // The product code from which the names of the mutexes shared with the updaters are built.
    static const QString PRODUCT_CODE;

    explicit CQuillestraApp(const SStartupServices &services);
    ~CQuillestraApp();
    CQuillestraApp(const CQuillestraApp &) = delete;
    CQuillestraApp &operator=(const CQuillestraApp &) = delete;

    // Runs start-up with the program's arguments (without its name); true to run the event loop, false
    // to end the program (after ExitInstance). A text rendering always ends here.
    bool InitInstance(const QStringList &arguments);
    // Runs once the splash has ended (or at once without one).
    void ContinueStartup();
    // Closes down what start-up opened and releases the Main mutex; returns the exit status.
    int ExitInstance();

    // Sets the new-installation and first-run flags. A document named on the command line is opened on
    // a first run too, once the set-up has run: the user asked for that document.
    void DetectFirstRun();
    // The settings a new installation starts over with.
    void ResetPerInstallationState();
    // Writes the open analysis as text; false when the file could not be written (it is then left
    // as it was).
    bool WriteAnalysisText(const QString &path);
    // The same text into file; false when no analysis is open.
    bool WriteAnalysisText(QIODevice &file) const;

    // Opens the analysis in place of the current one, whose changes are offered for saving first;
    // false when that was cancelled (then cancelled is set and nothing changed) or the open failed (the
    // placeholder is shown).
    bool OpenDocumentFile(const QString &path, bool *cancelled = nullptr);
    // File Open: asks for an analysis, with the document auto-save stopped meanwhile.
    void OnFileOpen();
    // Close: the analysis gives way to the placeholder once its changes are saved or discarded; false
    // when the user cancelled, and then nothing changed.
    bool OnFileClose();

    const CQuillestraCommandLineInfo &GetCommandLineInfo() const { return m_commandLine; }
    // Checks a package and hands it to the updater programs.
    IUpdateHandOver *GetUpdateHandOver() const { return m_services.updates; }
    bool IsNewInstallation() const { return m_newInstallation; }
    bool IsFirstRun() const { return m_firstRun; }
    // Whether the default printer was looked for; the printer and the page margins are the reports'
    // printer state (GetPrinterState).
    bool IsPrinterReady() const { return m_printerReady; }
    bool IsStartupInProgress() const { return m_startupInProgress; }
    // While the reduced start-up menu is shown, the start-up commands do nothing.
    bool IsReducedMenuShown() const { return m_reducedMenuShown; }
    bool HasSplash() const { return m_splashShown; }
    bool HoldsMainMutex() const { return m_mainMutex != nullptr; }

    // File New; the first one of a run goes through the welcome flow.
    void OnFileNew(IFileNewDialogs &dialogs, IFileNewHost &host, IProductUpdates &updates);
    bool IsWelcomeFlowPending() const { return m_welcomeFlowPending; }
    // Documents opened while this is off stay out of the recent-file list (a template opened as the
    // start of a new analysis is no recent file).
    void SetAddToRecentFiles(bool add) { m_addToRecentFiles = add; }
    bool IsAddToRecentFiles() const { return m_addToRecentFiles; }

private:
    bool IsTextRendering() const { return m_commandLine.IsPrintText(); }
    bool OpenModules();
    bool RenderAnalysisText();
    bool StartWindows();

    SStartupServices m_services;
    CQuillestraCommandLineInfo m_commandLine;
    CRenderSettings m_renderSettings;
    std::unique_ptr<CNamedMutex> m_mainMutex;
    bool m_newInstallation = false;
    bool m_firstRun = false;
    bool m_printerReady = false;
    bool m_startupInProgress = false;
    bool m_reducedMenuShown = false;
    bool m_splashShown = false;
    bool m_reportEngineOpen = false;
    bool m_gridKitOpen = false;
    bool m_compareViewerOpen = false;
    bool m_welcomeFlowPending = true;
    bool m_addToRecentFiles = true;
    int m_exitStatus = 1;
};
