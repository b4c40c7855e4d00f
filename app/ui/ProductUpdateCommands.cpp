/*
 * Takes the user from checking for a program update to handing it over and ending the program. The
 * menu command shows the options dialog, which leads either to an online check or to applying a
 * package the user picked. An accepted offer does not download at once: it goes through the host's
 * postRunUpdate, and OnRunUpdate then downloads and applies. Both routes end in ApplyUpdate. The
 * frame and the application are reached through the callbacks and pointers in SHost.
 */
#include "app/ui/ProductUpdateCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/QuillestraApp.h"
#include "app/StartupServices.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "platform/docview/DocViewUi.h"
#include "update/ProductIdentity.h"
#include "update/ProductUpdater.h"
#include "update/ui/UpdateHistoryDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

constexpr unsigned IDS_CLOSE_FOR_UPDATE = 458;
constexpr unsigned IDS_UP_TO_DATE = 589;
constexpr unsigned IDS_PACKAGE_FILTER = 626;
constexpr unsigned IDS_SELECT_PACKAGE = 634;

// RunUpdateOptions returns one of these, or 0 when the dialog ends in any other way.
constexpr int RESULT_CHECK_NOW = 1;
constexpr int RESULT_MANUAL = 2;
// The updaters start while the program says goodbye.
constexpr int EXIT_DELAY_MS = 1500;

} // namespace

// The later initialisers read m_host because host has been moved from by then, so m_host must be
// declared before them.
CProductUpdateCommands::CProductUpdateCommands(SHost host)
    : m_host(std::move(host))
    , m_windows(m_host.window)
    , m_processWindows(m_host.window)
{
}

// The callbacks capture the frame and the application by reference, so both must outlive the
// returned object.
std::unique_ptr<CProductUpdateCommands> CProductUpdateCommands::ForFrame(CMainFrame &frame, CQuillestraApp &app)
{
    SHost host;
    host.window = &frame;
    host.isAnalysisOpen = [&frame] { return !frame.IsPlaceholderShown(); };
    host.closeAnalysis = [&app] { app.OnFileClose(); };
    host.isWindowVisible = [&frame] { return frame.isVisible(); };
    // Posting lets the current handler return before the update runs. Qt takes ownership of the
    // event and deletes it.
    host.postRunUpdate = [&frame] {
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::Type(FrameEvents::RUN_UPDATE)));
    };
    host.exitProgram = [&frame] { frame.close(); };
    host.handOver = app.GetUpdateHandOver();
    host.updaterArgs = app.GetCommandLineInfo().GetUpdaterArgs();
    return std::make_unique<CProductUpdateCommands>(std::move(host));
}

QString CProductUpdateCommands::ChoosePackage() const
{
    SFileDialogRequest request;
    request.titleId = IDS_SELECT_PACKAGE;
    const QStringList filter = LoadResString(IDS_PACKAGE_FILTER).split(u'|');
    // Takes label and pattern in pairs: "A|*.a|B|*.b|" splits into five parts, k is 0 and 2, and
    // the empty last part is left out.
    for (qsizetype k = 0; k + 1 < filter.size(); k += 2)
        request.filters.push_back({filter[k], filter[k + 1]});
    const QString folder = GetProductUpdater().GetUpdatesFolder();
    if (QDir(folder).exists())
        request.fileName = folder + u'/';
    return GetDocViewUi().PromptFileName(request) ? request.fileName : QString();
}

// Writes package only when it returns RESULT_MANUAL.
int CProductUpdateCommands::RunUpdateOptions(bool fromMenu, QString &package)
{
    CUpdateOptionsDlg dialog(fromMenu, m_host.window);
    dialog.SetPackageChooser([this] { return ChoosePackage(); });
    dialog.SetHistoryViewer([this] {
        const CProductUpdater &updater = GetProductUpdater();
        CUpdateHistoryDlg history(updater.GetUpdatesFolder(), updater.GetConfig().releaseNotesUrl, m_host.window);
        history.exec();
    });
    switch (dialog.exec()) {
    case CUpdateOptionsDlg::IDOK:
        return RESULT_CHECK_NOW;
    case CUpdateOptionsDlg::IDYES:
        package = dialog.GetPackagePath();
        return RESULT_MANUAL;
    default:
        return 0;
    }
}

// True only when an update was found and OfferUpdate returned true; a failed check and an
// up-to-date program both give false.
bool CProductUpdateCommands::CheckForUpdate(bool reportUpToDate)
{
    CProductUpdater &updater = GetProductUpdater();
    updater.SetWindows(&m_windows);
    if (!updater.CheckForUpdate(reportUpToDate))
        return false;
    if (updater.IsUpdateAvailable())
        return updater.OfferUpdate();
    if (reportUpToDate)
        PromptMessage(IDS_UP_TO_DATE, MB_OK | MB_ICONINFORMATION, {UPDATE_PRODUCT_NAME_LONG});
    return false;
}

void CProductUpdateCommands::OnCheckForProductUpdates()
{
    QString package;
    switch (RunUpdateOptions(true, package)) {
    case RESULT_CHECK_NOW:
        if (CheckForUpdate(true))
            m_host.postRunUpdate();
        break;
    case RESULT_MANUAL:
        ApplyUpdate(package);
        break;
    default:
        break;
    }
}

void CProductUpdateCommands::OnRunUpdate()
{
    // The empty package marks the downloaded update, as opposed to a file the user chose.
    if (DownloadUpdate())
        ApplyUpdate({});
}

bool CProductUpdateCommands::CloseAnalysisFirst()
{
    if (!m_host.isAnalysisOpen())
        return true;
    if (PromptMessage(IDS_CLOSE_FOR_UPDATE, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_host.closeAnalysis();
    // Asked again because closeAnalysis returns no result: if the analysis is still open, the
    // update stops here.
    return !m_host.isAnalysisOpen();
}

bool CProductUpdateCommands::DownloadUpdate()
{
    if (!CloseAnalysisFirst())
        return false;
    CProductUpdater &updater = GetProductUpdater();
    updater.SetWindows(&m_windows);
    return updater.DownloadUpdate();
}

bool CProductUpdateCommands::ApplyUpdate(const QString &package)
{
    const bool visible = m_host.isWindowVisible();
    // After a download this prompts only if an analysis is open again; for a chosen package it is
    // the first check. A hidden window skips both the prompt and the timed exit.
    if (visible && !CloseAnalysisFirst())
        return false;
    if (!m_host.handOver
        || m_host.handOver->ApplyUpdate(package, m_host.updaterArgs, &m_processWindows) != ServiceResult::Done)
        return false;
    if (visible) {
        // The updaters wait for the program to end: nothing may start now that the exit would cut short.
        if (m_host.window)
            m_host.window->setEnabled(false);
        // With the window as context, the exit is dropped if the window is destroyed before the
        // delay ends.
        QTimer::singleShot(EXIT_DELAY_MS, m_host.window, m_host.exitProgram);
    }
    return true;
}
