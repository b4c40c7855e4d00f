#pragma once

#include "app/StartupServices.h"

// Start-up's view of the library: the library folder, the active checklist, the catalogue and the
// set-up wizard (a window the program installs with the library's dialogs). The shared library's
// update check is a window this build does not have yet; it answers as not available.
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
