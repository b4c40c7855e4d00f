#include "library/ui/LibraryTransferDlgCommands.h"

#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibrary.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/LibraryImportDlg.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/SharedLibraryDlgs.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned UPLOAD_TEMPLATE = 701;
constexpr unsigned DOWNLOAD_TEMPLATE = 702;
constexpr int REASON_UPLOAD = 1;

constexpr int kCommands[] = {LibraryCommand::BACKUP,
    LibraryCommand::RESTORE,
    LibraryCommand::IMPORT,
    LibraryCommand::EXPORT,
    LibraryCommand::DOWNLOAD,
    LibraryCommand::UPLOAD,
    LibraryCommand::MARK};

// Imports checklists or risk scoring systems, old dictionaries converted; true when one was added.
bool ImportFiles(QWidget *parent, bool checklists)
{
    return CConvertTarget().ImportLibraryFiles(checklists ? 1 : 0, parent) > 0;
}

// Runs the transfer dialog of templateId; the number of completed operations.
int RunTransfer(QWidget *parent, unsigned templateId)
{
    CLibraryTransferDlg dialog(templateId, true, parent);
    dialog.exec();
    return dialog.GetCompletedCount();
}

// A shared-library object for one command, released at its end.
struct SSharedLibraryHold
{
    SSharedLibraryHold()
        : library(CreateSharedLibrary())
    {
    }
    ~SSharedLibraryHold() { ReleaseSharedLibrary(library); }
    SSharedLibraryHold(const SSharedLibraryHold &) = delete;
    SSharedLibraryHold &operator=(const SSharedLibraryHold &) = delete;
    CSharedLibrary *library;
};

// Upload (701) or download (702) with the shared library reached first, and the offer to mark the
// shared library when the dialog changed it; the number of completed operations.
int RunSharedTransfer(QWidget *parent, unsigned templateId, QString &passwordCache)
{
    SSharedLibraryHold hold;
    CSharedLibrary &library = *hold.library;
    if (templateId == UPLOAD_TEMPLATE) {
        if (!library.Access(CSharedLibrary::MODE_WRITE, true, true, false)
            || !library.CheckAdminPassword(REASON_UPLOAD, passwordCache, true))
            return 0;
    } else if (!library.Access(CSharedLibrary::MODE_DOWNLOAD_DIALOG, true, true, false)) {
        return 0;
    }
    CLibraryTransferDlg dialog(templateId, true, parent);
    dialog.SetSharedLibrary(library.GetPath(),
        [&library, &passwordCache](int reason) { return library.CheckAdminPassword(reason, passwordCache, true); });
    dialog.exec();
    if (dialog.GetSharedChangeCount() > 0)
        OfferSharedLibraryMark(parent, library, passwordCache);
    return dialog.GetCompletedCount();
}

} // namespace

int ChooseLibraryCommand(QWidget *parent, unsigned templateId)
{
    CLibraryMgmtDlg dialog(templateId, parent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const int operation = dialog.GetOperation();
    return operation >= 0 && operation < int(std::size(kCommands)) ? kCommands[operation] : 0;
}

SLibraryCommandResult RunLibraryCommand(QWidget *parent, int command, bool checklists, QString &passwordCache)
{
    SLibraryCommandResult result;
    switch (command) {
    case LibraryCommand::IMPORT:
        result.libraryChanged = ImportFiles(parent, checklists);
        break;
    case LibraryCommand::BACKUP:
        RunTransfer(parent, 650);
        break;
    case LibraryCommand::EXPORT:
        RunTransfer(parent, 652);
        break;
    case LibraryCommand::RESTORE:
        result.libraryChanged = RunTransfer(parent, 651) > 0;
        result.reloadChecklist = result.libraryChanged;
        break;
    case LibraryCommand::DOWNLOAD:
        result.libraryChanged = RunSharedTransfer(parent, DOWNLOAD_TEMPLATE, passwordCache) > 0;
        result.reloadChecklist = result.libraryChanged;
        break;
    case LibraryCommand::UPLOAD:
        RunSharedTransfer(parent, UPLOAD_TEMPLATE, passwordCache);
        break;
    case LibraryCommand::MARK: {
        SSharedLibraryHold hold;
        hold.library->MarkForUpdate(passwordCache);
        break;
    }
    default:
        break;
    }
    // A restore, download or import may bring back checklists and risk scoring systems alike, whichever
    // dialog ran it: every list of the library (the Library menu's items among them) reads it again.
    if (result.libraryChanged) {
        GetLibraryCatalog().SetChecklistsStale();
        GetLibraryCatalog().SetRiskSystemsStale();
    }
    if (result.reloadChecklist)
        GetActiveChecklist().SetReloadPending();
    return result;
}
