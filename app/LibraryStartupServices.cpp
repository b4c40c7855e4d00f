/*
 * Passes start-up's requests on to the library's global functions and objects, and converts their
 * answers to the types that start-up works with. It holds no state of its own.
 */
#include "app/LibraryStartupServices.h"

#include <QFileInfo>

#include "app/Logging.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistDialogs.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryConfig.h"
#include "library/SharedLibrary.h"
#include "library/LibraryPaths.h"

ServiceResult CLibraryStartupServices::LocateLibrary(bool textRendering)
{
    return GetActiveChecklist().LocateLibrary(textRendering) ? ServiceResult::Done : ServiceResult::Failed;
}

std::optional<ILibraryServices::SFolderCounts> CLibraryStartupServices::ScanLibraryFolder()
{
    const QString folder = GetLibraryFolder();
    // No value means there was no folder to count in; start-up takes a count of zero, by contrast,
    // as a sign of a first run.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const SLibraryFolderCounts counts = ::ScanLibraryFolder(folder);
    return SFolderCounts{counts.checklists, counts.riskSystems};
}

void CLibraryStartupServices::SetSharedLibraryEnabled(bool enabled)
{
    QString reason;
    // The leading :: is needed because this method hides the free function of the same name. A
    // failed write is only logged, so start-up goes on.
    if (!::SetSharedLibraryEnabled(enabled, &reason))
        qCWarning(lcApp) << "the shared-library switch could not be written:" << reason;
}

bool CLibraryStartupServices::RunSetupWizard(bool newInstallation)
{
    return GetChecklistDialogs().RunSetupWizard(newInstallation);
}

void CLibraryStartupServices::CheckSharedLibraryUpdate()
{
    CheckSharedLibraryAtStartup();
}

void CLibraryStartupServices::RefreshCatalog()
{
    GetLibraryCatalog().Refresh();
}
