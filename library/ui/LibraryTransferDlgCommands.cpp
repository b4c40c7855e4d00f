#include "library/ui/LibraryTransferDlgCommands.h"

#include <QFileDialog>
#include <QFileInfo>

#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/SharedLibrary.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CHECKLIST_FILTER = 958;
constexpr unsigned IDS_RISK_SYSTEM_FILTER = 959;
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

// Adds the chosen files to the library; true when one was copied.
bool ImportFiles(QWidget *parent, bool checklists)
{
    const QString filter =
        LoadResString(checklists ? IDS_CHECKLIST_FILTER : IDS_RISK_SYSTEM_FILTER).section(u'|', 0, 0);
    const QStringList files = QFileDialog::getOpenFileNames(parent, u"Select files for import"_s, QString(), filter);
    int imported = 0;
    for (const QString &file : files) {
        const QFileInfo info(file);
        const QStringList name{info.completeBaseName()};
        const unsigned result = CopyLibraryItemsWithDialog(info.absolutePath(),
            LibraryLocation::OTHER_FOLDER,
            GetLibraryFolder(),
            LibraryLocation::LIBRARY,
            checklists ? name : QStringList(),
            checklists ? QStringList() : name,
            LibraryCopyOptions::NO_PROGRESS,
            nullptr);
        if ((result & LibraryCopyResult::FINISHED) && LibraryCopyResult::Copied(result) > 0)
            ++imported;
    }
    return imported > 0;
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

// Upload (701) or download (702) with the shared library reached first; the number of completed
// operations.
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
    if (result.reloadChecklist)
        GetActiveChecklist().SetReloadPending();
    return result;
}
