#include "app/UnavailableServices.h"

#include <cstdio>

#include "app/Logging.h"
#include "app/StringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

namespace {

// Logged at debug level, so the line appears only where that level is enabled for the category.
void NoteMissing(const char *module)
{
    qCDebug(lcApp, "%s: not part of this build", module);
}

class CUnavailableReportEngine final : public IReportEngine
{
public:
    ServiceResult Open() override
    {
        NoteMissing("report engine");
        return ServiceResult::NotAvailable;
    }
    // Open acquires nothing, so there is nothing to release, whether or not it was called.
    void Close() override { }
};

class CUnavailableGridKit final : public IGridKit
{
public:
    ServiceResult Initialize() override
    {
        NoteMissing("grid kit");
        return ServiceResult::NotAvailable;
    }
    void Shutdown() override { }
};

class CUnavailableLibrary final : public ILibraryServices
{
public:
    ServiceResult LocateLibrary(bool) override
    {
        NoteMissing("library");
        return ServiceResult::NotAvailable;
    }
    // No value means that the counts are unknown, which differs from a folder with 0 checklists
    // and 0 systems.
    std::optional<SFolderCounts> ScanLibraryFolder() override { return std::nullopt; }
    void SetSharedLibraryEnabled(bool) override { }
    bool RunSetupWizard(bool) override
    {
        // The false that follows tells the caller that the library was not changed.
        NoteMissing("set-up wizard");
        return false;
    }
    void CheckSharedLibraryUpdate() override { }
    void RefreshCatalog() override { }
};

class CUnavailableRiskScoringSystems final : public IRiskScoringSystems
{
public:
    ServiceResult InitDefault(bool) override
    {
        NoteMissing("risk scoring systems");
        return ServiceResult::NotAvailable;
    }
};

class CUnavailableSpellingEngine final : public ISpellingEngine
{
public:
    ServiceResult Initialize() override
    {
        NoteMissing("spelling engine");
        return ServiceResult::NotAvailable;
    }
};

class CUnavailableDocuments final : public IAnalysisDocuments
{
public:
    void SetFramesVisible(bool) override { }
    bool OpenEmptyDocument() override { return Refuse(); }
    bool OpenDocumentFile(const QString &) override { return Refuse(); }
    // An empty path reads as a cancelled choice, so the caller has nothing to open.
    QString PromptFileToOpen() override { return {}; }
    void LoadRecentFileList() override { }
    // Null because no document can be open here; a caller must test it before reading the root.
    const CQVInfo *GetAnalysisRoot() const override { return nullptr; }
    void WriteAnalysisSummary(QIODevice &) const override { }

private:
    // Shared by both open calls, so that each tells the user the reason before it returns false.
    static bool Refuse()
    {
        PromptMessage(IDS_APP_DOCUMENTS_NOT_AVAILABLE, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }
};

// There is no window yet: the program says so on its standard error instead of showing a box that
// nothing could follow.
class CUnavailableUi final : public IStartupUi
{
public:
    bool ShowSplash(int) override { return false; }
    // No printer to look for: ready at once, as when no default printer can be found.
    void StartPrinterDefaults(std::function<void(const QString &)> ready) override { ready(QString()); }
    bool CreateMainWindow() override
    {
        // The converted bytes are a temporary that lives until the call ends, so the pointer must
        // not be kept for later. The text is an argument and not the format, so a percent sign in
        // it prints as it stands.
        std::fprintf(stderr, "%s\n", LoadResString(IDS_APP_MAIN_WINDOW_NOT_AVAILABLE).toLocal8Bit().constData());
        return false;
    }
    void ShowPlaceholderView() override { }
    // Consistent with ShowPlaceholderView, which puts up no placeholder that could be replaced.
    bool ShowAnalysisView() override { return false; }
    bool IsMainWindowVisible() const override { return false; }
    void PostRiskSystemCheck() override { }
    void BuildReportsMenu() override { }
    void BuildResourcesMenu() override { }
    void ShowMainWindow() override { }
    void StartAutoSaveTimers() override { }
    void StopDocumentAutoSave() override { }
    void StartDocumentAutoSave() override { }
    void InstallReducedMenu() override { }
    void RestoreFullMenu() override { }
    void PostSplashDone() override { }
    // By the interface's contract false ends the program.
    bool RunFileNew() override { return false; }
    void ExitApplication() override { }
};

} // namespace

// The result is filled by position, so its order must follow the fields of SStartupServices. The
// third and fourth, compareViewer and updates, come back null and must be set before anything
// calls through them.
SStartupServices GetUnavailableServices()
{
    // Static locals are built on the first call and outlive the returned struct, which holds only
    // their addresses. Every call hands out the same objects.
    static CUnavailableReportEngine reportEngine;
    static CUnavailableGridKit gridKit;
    static CUnavailableLibrary library;
    static CUnavailableRiskScoringSystems riskSystems;
    static CUnavailableSpellingEngine spelling;
    static CUnavailableDocuments documents;
    static CUnavailableUi ui;
    // The compare viewer and the update hand-over need no stand-in: every build has them
    // (CCompareStartupServices, CUpdateStartupServices).
    return {&reportEngine, &gridKit, nullptr, nullptr, &library, &riskSystems, &spelling, &documents, &ui};
}
