/*
 * Supplies the windows that library code asks for through ISharedLibraryUi, and runs the commands
 * to check, configure and mark. The guard class registers itself when constructed and puts the
 * former interface back when destroyed, so nested guards have to end in reverse order. The check
 * command opens the library, offers the update, has the document closed and only then downloads;
 * the configure command can lead straight into it. Each of these two works on a library object of
 * its own, released on every way out.
 */
#include "library/ui/SharedLibraryDlgs.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <memory>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/Logging.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryDoneText.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/SharedLibraryConfigDlg.h"
#include "library/ui/SharedLibraryDoneDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "library/ui/SharedLibraryPromptDlgs.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_MARK_ALERT = 79;
constexpr unsigned IDS_CHECK_NOW = 927;
constexpr unsigned IDS_CHECK_NOW_CAPTION = 62901;
constexpr unsigned IDS_UPDATE_INFO_INVALID = 955;

// Searches all top-level widgets, because the active window may be a dialog. Returns null while no
// main window is visible, and callers have to allow for that.
QMainWindow *MainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// A new dialog has to belong to the modal one already open, or it could end up behind it. The
// result can be null, which leaves the dialog without a parent.
QWidget *Owner()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// Releases the object when the command ends, however it ends.
struct SLibraryGuard
{
    CSharedLibrary *library = CreateSharedLibrary();
    ~SLibraryGuard() { ReleaseSharedLibrary(library); }
};

} // namespace

CScopedSharedLibraryDialogs::CScopedSharedLibraryDialogs()
    : m_previous(InstallSharedLibraryUi(this))
{
}

CScopedSharedLibraryDialogs::~CScopedSharedLibraryDialogs()
{
    InstallSharedLibraryUi(m_previous);
}

std::optional<QString> CScopedSharedLibraryDialogs::GetStatusText()
{
    QMainWindow *window = MainWindow();
    if (!window)
        return std::nullopt;
    // An empty string means a status bar without a message, while nullopt means there is no window
    // to have one.
    return window->statusBar()->currentMessage();
}

void CScopedSharedLibraryDialogs::SetStatusText(const QString &text)
{
    if (QMainWindow *window = MainWindow())
        window->statusBar()->showMessage(text);
}

bool CScopedSharedLibraryDialogs::RunWaitDialog(CSharedLibRequest &request)
{
    CSharedLibWaitDlg dialog(request, Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool CScopedSharedLibraryDialogs::AskAdminPassword(
    CSharedLibrary &library, const QString &reasonText, const QString &expected)
{
    CSharedLibPwdDlg dialog(library, reasonText, expected, Owner());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> CScopedSharedLibraryDialogs::AskMarkComments()
{
    CSharedLibMarkDlg dialog(Owner());
    // Cancel gives nullopt, so comments left empty can still be told from a mark that was called
    // off.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetComments();
}

int CScopedSharedLibraryDialogs::OfferStartupUpdate(const CSharedLibrary &library)
{
    CSharedLibUpdateDlg offer(library, Owner());
    // The dialog's code is returned as it is, not reduced to accepted or rejected, so the caller
    // can tell more than two answers apart.
    return offer.exec();
}

std::unique_ptr<ILibraryCopyUi> CScopedSharedLibraryDialogs::CreateCopyUi()
{
    return std::make_unique<CLibraryCopyUi>(Owner());
}

void CScopedSharedLibraryDialogs::ShowDownloadDone(const SSharedLibDoneCounts &counts, CLibraryCatalog &localOnly)
{
    CSharedLibDoneDlg dialog(MakeSharedLibDoneText(counts), localOnly, Owner());
    dialog.exec();
}

void CheckForLibraryUpdates(QWidget *parent, const CloseDocumentFn &closeDocument)
{
    SLibraryGuard guard;
    CSharedLibrary &library = *guard.library;
    if (!library.Access(CSharedLibrary::MODE_CHECK, true, true, false))
        return;
    unsigned templateId = 0;
    // A result of 1 offers an available update, 0 says there is none, and other values such as -1
    // use the text for an older one. All three dialogs can be answered with Yes, so a download is
    // possible even when nothing is new; only -2 ends the command here.
    switch (library.CompareInstallTime()) {
    case -2:
        PromptMessage(IDS_UPDATE_INFO_INVALID, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    case 1:
        templateId = CSharedLibInfoDlg::IDD_AVAILABLE;
        break;
    case 0:
        templateId = CSharedLibInfoDlg::IDD_NONE;
        break;
    default:
        templateId = CSharedLibInfoDlg::IDD_OLDER;
        break;
    }
    CSharedLibInfoDlg offer(templateId, library, parent);
    if (offer.exec() != PromptButtons::IDYES)
        return;
    // An empty function counts as consent. A refusal ends the command before any file is touched.
    if (closeDocument && !closeDocument())
        return;
    QString reason;
    // The checklist is set to reload after the download, so changes held only in memory have to be
    // written first. A failed save is logged and does not stop the update.
    if (!GetActiveChecklist().Save(&reason))
        qCWarning(lcLibrary) << "the active checklist's changes could not be saved before the update:" << reason;
    library.DownloadUpdate();
    GetLibraryCatalog().SetChecklistsStale();
    GetLibraryCatalog().SetRiskSystemsStale();
    GetActiveChecklist().SetReloadPending();
}

void ConfigureSharedLibrary(QWidget *parent, const CloseDocumentFn &closeDocument)
{
    // Both former values are read before the dialog, since its OK overwrites them. The inner block
    // releases its library object before the dialog creates one.
    const bool wasEnabled = IsSharedLibraryEnabled();
    QString folderBefore;
    {
        SLibraryGuard guard;
        folderBefore = guard.library->GetPath();
    }
    CSharedLibConfigDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted || !IsSharedLibraryEnabled())
        return;
    // Staying enabled with the same folder needs no offer. Enabling a library that was off does,
    // even if its folder is unchanged.
    if (wasEnabled && dialog.GetEditedFolder().compare(folderBefore, Qt::CaseInsensitive) == 0)
        return;
    if (PromptTitledMessage(
            IDS_CHECK_NOW_CAPTION, IDS_CHECK_NOW, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        == PromptButtons::IDYES)
        CheckForLibraryUpdates(parent, closeDocument);
}

void OfferSharedLibraryMark(QWidget *parent, CSharedLibrary &library, QString &callerPassword)
{
    if (GetSettingsStore().GetNumber(SETTING_MARK_ALERT) == 0)
        return;
    CSharedLibMarkUpdateDlg alert(parent);
    if (alert.exec() == PromptButtons::IDYES)
        library.MarkForUpdate(callerPassword);
}
