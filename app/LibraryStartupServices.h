#pragma once

#include "app/StartupServices.h"

// Start-up's view of the library: the library folder, the active checklist, the catalogue, the set-up
// wizard (a window the program installs with the library's dialogs) and the shared library's update
// check.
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
