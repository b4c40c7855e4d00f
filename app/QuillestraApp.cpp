#include "app/QuillestraApp.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "app/FileNewFlow.h"
#include "app/Logging.h"
#include "app/StringIds.h"
#include "core/records/QVInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/SettingsStore.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/storage/TempFolders.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "workspace/ItemOrder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace Settings {
    constexpr int INSTALL_ID = 2;
    constexpr int USER_INSTALL_ID = 3;
    constexpr int UPDATES_LAST_CHECK = 49;
    constexpr int FORCE_FIRST_RUN = 62;
    constexpr int IGNORE_FIRST_RUN = 63;
    constexpr int LEAN_ENABLED = 77;
    constexpr int SUB_PROCESS_VIEW_ALERT = 78;
    constexpr int SHARED_LIBRARY_MARK_ALERT = 79;
    constexpr int SHARED_LIBRARY_WIZARD_ALERT = 80;
} // namespace Settings

constexpr int SPLASH_MILLISECONDS = 2500;

constexpr char kSectionRule[] = "=================================================================";

void SetNumber(int id, int value, int index = -1)
{
    GetSettingsStore().SetValue(id, &value, nullptr, index);
}

} // namespace

const QString CQuillestraApp::PRODUCT_CODE = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s;

CQuillestraApp::CQuillestraApp(const SStartupServices &services)
    : m_services(services)
{
}

CQuillestraApp::~CQuillestraApp() = default;

bool CQuillestraApp::InitInstance(const QStringList &arguments)
{
    // While an update is being applied the program ends at once, without a word: the updater starts
    // it again when it has finished.
    SetUpdateMutexBaseName(PRODUCT_CODE);
    const CUpdateMutexNames &mutexNames = GetUpdateMutexNames();
    if (IsMutexPresent(mutexNames.GetName(UpdateMutexKind::Updater)))
        return false;
    // The updaters wait until this mutex is gone before they replace the program's files.
    m_mainMutex = CreateOpenMutex(false, mutexNames.GetName(UpdateMutexKind::Main));
    if (!m_mainMutex)
        qCWarning(lcApp) << "the Main mutex could not be created in" << GetMutexFolder();

    ParseCommandLine(arguments, m_commandLine);
    // The text rendering runs unseen, often beside the user's own session: whatever the modules record
    // while it opens the analysis (the lean view, one-shot options) lasts only as long as the run.
    if (IsTextRendering()) {
        GetSettingsStore().KeepWritesInMemory(true);
        for (const QString &assignment : m_commandLine.GetRenderSettings()) {
            if (!m_renderSettings.Add(assignment))
                qCWarning(lcApp) << "render setting ignored:" << assignment;
        }
        m_renderSettings.Install();
    } else
        RemoveAbandonedTempFolders(QDir::tempPath()); // left by runs that were killed or crashed
    if (m_commandLine.GetShellCommand() == ShellCommand::FileOpen && !m_commandLine.GetFileName().isEmpty())
        m_commandLine.SetNoSplash();

    if (m_commandLine.IsApplyUpdate() && !m_commandLine.GetFileName().isEmpty()) {
        // There is no main window yet: nothing is asked, and the updaters do not start the program again
        // unless the updater switches say so.
        const ServiceResult handedOver =
            m_services.updates->ApplyUpdate(m_commandLine.GetFileName(), m_commandLine.GetUpdaterArgs(), nullptr);
        m_exitStatus = handedOver == ServiceResult::Done ? 0 : 1;
        return false;
    }

    if (!OpenModules())
        return false;

    if (IsTextRendering())
        return RenderAnalysisText();
    return StartWindows();
}

bool CQuillestraApp::OpenModules()
{
    if (!m_commandLine.IsShellInit()) {
        if (m_services.reportEngine->Open() == ServiceResult::Failed)
            return false;
        m_reportEngineOpen = true;
        if (m_services.gridKit->Initialize() == ServiceResult::Failed)
            return false;
        m_gridKitOpen = true;
    }

    m_services.compareViewer->Initialize();
    m_compareViewerOpen = true;

    if (m_services.library->LocateLibrary(IsTextRendering()) == ServiceResult::Failed)
        return false;

    // First-run detection serves the windowed start only (set-up wizard, welcome flow), and its writes
    // would use up one-shot options: a text rendering leaves them for the next real start.
    if (!IsTextRendering())
        DetectFirstRun();

    // A text rendering changes nothing in the library.
    const bool allowWrite = !m_firstRun && !IsTextRendering();
    if (m_services.riskSystems->InitDefault(allowWrite) == ServiceResult::Failed
        || m_services.spelling->Initialize() == ServiceResult::Failed)
        return false;

    // Every windowed start begins with lean analysis off. A text rendering leaves the setting alone: the
    // program that asked for it may be running with lean analysis on, and both sides of a comparison
    // must be rendered under the same settings.
    if (!IsTextRendering())
        SetNumber(Settings::LEAN_ENABLED, 0);
    return true;
}

bool CQuillestraApp::RenderAnalysisText()
{
    const QString &document = m_commandLine.GetFileName();
    const QString &output = m_commandLine.GetPrintTextOutput();
    if (document.isEmpty() || output.isEmpty()) {
        PromptMessage(IDS_APP_PRINT_TEXT_USAGE, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }
    // Writing the text over the analysis would destroy it.
    const QFileInfo documentInfo(document), outputInfo(output);
    if (outputInfo.exists() && documentInfo.exists()
        && outputInfo.canonicalFilePath() == documentInfo.canonicalFilePath()) {
        PromptMessage(IDS_APP_PRINT_TEXT_OVER_ANALYSIS, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {output});
        return false;
    }
    // The text replaces the output by a rename, which would turn a FIFO or a device into a plain file.
    if (outputInfo.exists() && !outputInfo.isFile()) {
        PromptMessage(IDS_APP_PRINT_TEXT_NOT_A_FILE, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {output});
        return false;
    }

    m_services.documents->SetFramesVisible(false);
    if (!m_services.documents->OpenDocumentToRead(document))
        return false;
    m_renderSettings.ClearDocumentOverrides();
    if (!m_services.documents->GetAnalysisRoot()) {
        PromptMessage(IDS_APP_PRINT_TEXT_NO_ANALYSIS, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {document});
        return false;
    }
    if (!WriteAnalysisText(output)) {
        PromptMessage(IDS_APP_PRINT_TEXT_NOT_WRITTEN, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR, {output});
        return false;
    }
    m_exitStatus = 0;
    return false;
}

bool CQuillestraApp::StartWindows()
{
    Q_ASSERT(m_services.ui); // only the text rendering runs without windows
    m_startupInProgress = true;
    if (!m_commandLine.IsNoSplash())
        m_splashShown = m_services.ui->ShowSplash(SPLASH_MILLISECONDS);

    // Reports print with fixed default margins until page setup changes them; the default printer
    // becomes the application's printer unless one was chosen meanwhile.
    GetPrinterState().margins = {750, 500, 750, 500};
    m_services.ui->StartPrinterDefaults([this](const QString &printer) {
        CPrinterState &state = GetPrinterState();
        if (!printer.isEmpty() && !state.printer)
            state.printer = GetPrinterProvider().GetDefaultPrinter();
        m_printerReady = true;
    });
    if (!m_services.ui->CreateMainWindow() || !m_services.documents->OpenEmptyDocument())
        return false;
    m_services.ui->ShowPlaceholderView();
    m_services.documents->LoadRecentFileList();

    // The main window's Reports menu was built with the catalogue before the favourites were marked:
    // it is built again below from the marked ones.
    MarkFirstFavorites();

    m_services.ui->BuildReportsMenu();
    m_services.ui->BuildResourcesMenu();
    m_services.ui->ShowMainWindow();
    m_services.ui->StartAutoSaveTimers();

    m_services.ui->InstallReducedMenu();
    m_reducedMenuShown = true;
    if (!m_splashShown)
        m_services.ui->PostSplashDone();
    m_exitStatus = 0;
    return true;
}

void CQuillestraApp::ContinueStartup()
{
    m_splashShown = false;
    m_startupInProgress = false;

    const bool libraryChanged = m_firstRun && m_services.library->RunSetupWizard(m_newInstallation);
    m_services.library->CheckSharedLibraryUpdate();

    m_services.ui->RestoreFullMenu();
    m_reducedMenuShown = false;
    if (libraryChanged)
        m_services.ui->BuildResourcesMenu();

    // The set-up wizard may have filled the library: the built-in base system may now be installed.
    m_services.riskSystems->InitDefault(true);
    m_services.library->RefreshCatalog();

    bool processed = true;
    switch (m_commandLine.GetShellCommand()) {
    case ShellCommand::FileNew:
        processed = m_services.ui->RunFileNew();
        break;
    case ShellCommand::FileOpen:
        processed = OpenDocumentFile(m_commandLine.GetFileName());
        break;
    case ShellCommand::FileNothing:
        break;
    }
    if (!processed)
        m_services.ui->ExitApplication();
}

void CQuillestraApp::OnFileNew(IFileNewDialogs &dialogs, IFileNewHost &host, IProductUpdates &updates)
{
    SFileNewState state{m_welcomeFlowPending, m_newInstallation, m_firstRun, m_startupInProgress, m_reducedMenuShown};
    CFileNewFlow(dialogs, host, updates).Run(state);
    m_welcomeFlowPending = state.welcomeFlowPending;
}

int CQuillestraApp::ExitInstance()
{
    if (m_reportEngineOpen)
        m_services.reportEngine->Close();
    if (m_gridKitOpen)
        m_services.gridKit->Shutdown();
    if (m_compareViewerOpen)
        m_services.compareViewer->Cleanup();
    m_reportEngineOpen = m_gridKitOpen = m_compareViewerOpen = false;
    m_mainMutex.reset();
    return m_exitStatus;
}

void CQuillestraApp::DetectFirstRun()
{
    CSettingsStore &settings = GetSettingsStore();
    const int userInstallId = settings.GetNumber(Settings::USER_INSTALL_ID);
    int installId = settings.GetNumber(Settings::INSTALL_ID);
    // The installer writes its identifier for the whole machine.
    if (installId == -1)
        settings.GetValue(Settings::INSTALL_ID, &installId, nullptr, -1, RegistryRoot::LocalMachine);
    const bool forceFirstRun = settings.GetNumber(Settings::FORCE_FIRST_RUN) != 0;
    const bool ignoreFirstRun = settings.GetNumber(Settings::IGNORE_FIRST_RUN) != 0;

    if (installId != userInstallId) {
        m_newInstallation = true;
        m_firstRun = true;
        SetNumber(Settings::USER_INSTALL_ID, installId);
        ResetPerInstallationState();
    }
    if (forceFirstRun) {
        m_firstRun = true;
        SetNumber(Settings::FORCE_FIRST_RUN, 0);
    }
    const std::optional<ILibraryServices::SFolderCounts> counts = m_services.library->ScanLibraryFolder();
    if (counts && (counts->checklists == 0 || counts->riskSystems == 0))
        m_firstRun = true;
    if (ignoreFirstRun)
        m_firstRun = false;
}

void CQuillestraApp::ResetPerInstallationState()
{
    SetNumber(Settings::UPDATES_LAST_CHECK, 0);
    SetNumber(Settings::SUB_PROCESS_VIEW_ALERT, 1);
    SetNumber(Settings::SHARED_LIBRARY_WIZARD_ALERT, 1);
    SetNumber(Settings::SHARED_LIBRARY_MARK_ALERT, 1);
    m_services.library->SetSharedLibraryEnabled(false);
}

bool CQuillestraApp::OpenDocumentFile(const QString &path, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The current analysis gives way first, its changes saved or discarded; a cancel keeps it as it was.
    if (!m_services.documents->OpenEmptyDocument()) {
        if (cancelled)
            *cancelled = true;
        return false;
    }
    BroadcastChange(ChangeKinds::DOCUMENT_REPLACED);
    m_services.ui->ShowPlaceholderView();
    if (!m_services.documents->OpenDocumentFile(path))
        return false;
    m_services.ui->ShowAnalysisView();
    if (m_services.ui->IsMainWindowVisible())
        m_services.ui->PostRiskSystemCheck();
    return true;
}

void CQuillestraApp::OnFileOpen()
{
    if (m_reducedMenuShown)
        return;
    m_services.ui->StopDocumentAutoSave();
    const QString path = m_services.documents->PromptFileToOpen();
    if (!path.isEmpty())
        OpenDocumentFile(path);
    m_services.ui->StartDocumentAutoSave();
}

bool CQuillestraApp::OnFileClose()
{
    if (!m_services.documents->OpenEmptyDocument())
        return false;
    BroadcastChange(ChangeKinds::DOCUMENT_REPLACED);
    m_services.ui->ShowPlaceholderView();
    return true;
}

bool CQuillestraApp::WriteAnalysisText(const QString &path)
{
    // The text goes to a new file that replaces the output only when complete.
    QSaveFile file(path);
    if (!m_services.documents->GetAnalysisRoot() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    return WriteAnalysisText(file) && file.commit();
}

bool CQuillestraApp::WriteAnalysisText(QIODevice &file) const
{
    // The items are written in the order the Identify Hazards page shows them, with the checklist
    // entries that page would add for them. Recording that order changes nothing stored, and the
    // checklist additions are temporary entries.
    CQVInfo *root = const_cast<CQVInfo *>(m_services.documents->GetAnalysisRoot());
    if (!root)
        return false;
    ArrangeAnalysisItems(*root, GetDynamicChecklist());
    m_services.documents->WriteAnalysisSummary(file);
    file.write("\n");
    file.write(kSectionRule);
    file.write("\nHazard Identification:\n\n");
    root->WriteOutline(file, false);
    file.write("\n\n");
    file.write(kSectionRule);
    file.write("\nRisk Assessment:\n");
    root->WriteOutline(file, true);
    return true;
}
