#pragma once

#include "app/StartupServices.h"

// Start-up's view of the library: the library folder, the active checklist and the catalogue. The
// set-up wizard and the shared library's update check are windows of their own that this build does
// not have yet; they answer as not available.
class CLibraryStartupServices final : public ILibraryServices
{
public:
    ServiceResult LocateLibrary(bool textRendering) override;
    std::optional<SFolderCounts> ScanLibraryFolder() override;
    void SetSharedLibraryEnabled(bool enabled) override;
    bool RunSetupWizard(bool newInstallation) override;
    void CheckSharedLibraryUpdate() override;
    void RefreshCatalog() override;
};
