/*
 * Carries out the wizard's configuration step on the GUI thread, in one run without a stop for
 * input other than prompts. Activation disables Cancel and queues OnStart, which makes two copy
 * requests that report through one shared progress object into this pane's labels and bar. The
 * defaults are stored between the two copies, because they depend on which files the first one
 * brought. Cancel is then enabled again and the wizard is moved to its next pane.
 */
#include "library/ui/SetupWizardProgress.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/SetupChoices.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/SetupWizard.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_DEFAULTS_MISSING = 63763;

// Restores the cursor however the configuration ends.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace

CSetupPaneProgress::CSetupPaneProgress(QWidget *parent)
    : CSetupPane(IDD, u"Setup Wizard - Configuring The Library"_s, u"Configuring The Library"_s, QString(), 0, parent)
{
    AddText(IDC_WAIT, u"Please wait while the library is configured with the selected content..."_s);
    Body()->addSpacing(fontMetrics().lineSpacing());
    m_title = AddText(IDC_TITLE, u"Beginning operation..."_s);
    m_message = AddText(IDC_MESSAGE, u"Performing initial processing..."_s);
    m_progress = new QProgressBar(this);
    SetControlId(m_progress, IDC_PROGRESS);
    m_progress->setTextVisible(false);
    Body()->addWidget(m_progress);
    AddText(IDC_CONTINUE, u"To continue, press Next."_s)->hide();
    Body()->addStretch(1);
    // The casts give the braced list one element type, since the pointers are of different widget
    // classes. The three stay hidden until ShowStatus.
    for (QWidget *status :
        {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_message), static_cast<QWidget *>(m_progress)})
        status->hide();
}

bool CSetupPaneProgress::OnSetActive()
{
    if (QWidget *cancel = FindControlById(GetSheet(), IDC_SHEET_CANCEL))
        cancel->setEnabled(false);
    if (m_held) {
        ShowStatus();
        return CSetupPane::OnSetActive();
    }
    // The pane shows first; the work starts from the event loop.
    QTimer::singleShot(0, this, &CSetupPaneProgress::OnStart);
    return CSetupPane::OnSetActive();
}

void CSetupPaneProgress::ShowStatus()
{
    m_title->show();
    m_message->show();
    m_progress->show();
}

void CSetupPaneProgress::OnStart()
{
    CSetupWizard *wizard = GetWizard();
    if (!wizard)
        return;
    const CSetupChoices &choices = wizard->GetChoices();
    {
        // The block around this object ends before the wizard moves on, so the next pane does not
        // open under the wait cursor. Qt keeps override cursors on a stack, so each one set needs
        // exactly one restore.
        const CWaitCursor wait;
        ShowStatus();

        const QString library = GetLibraryFolder();
        // Both requests below hold a pointer to this object, so it has to outlive the two
        // CopyLibraryFiles calls.
        CLibraryCopyUi ui(wizard, m_title, m_message, m_progress);
        SLibraryCopyRequest files;
        files.sourceFolder = wizard->GetCatalog().GetFolder();
        files.sourceLocation = LibraryLocation::INSTALLED_LIBRARY;
        files.targetFolder = library;
        files.targetLocation = LibraryLocation::LIBRARY;
        files.checklists = choices.chosenChecklists;
        files.riskSystems = choices.chosenRiskSystems;
        files.ui = &ui;
        CopyLibraryFiles(files);
        // The copy's outcome is not looked at here: even a partial copy changes the folder, so
        // both lists count as stale in every case.
        GetLibraryCatalog().SetChecklistsStale();
        GetLibraryCatalog().SetRiskSystemsStale();

        // The copy may have been cancelled or failed: a default is set only when its file arrived.
        QStringList missing;
        if (!StoreSetupDefaults(choices, library, &missing))
            PromptMessage(
                IDS_DEFAULTS_MISSING, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {missing.join(u'\n')});

        const QString resources = GetProgramFile(u"Resources"_s);
        SLibraryCopyRequest other;
        other.sourceFolder = resources;
        other.sourceLocation = LibraryLocation::OTHER_FOLDER;
        other.targetFolder = library + u"/Resources"_s;
        other.targetLocation = LibraryLocation::OTHER_FOLDER;
        // The entries are bare file names without subfolders, to be read relative to sourceFolder.
        // A folder that is absent or has no files gives an empty list, and the second copy is
        // skipped.
        other.otherFiles = QDir(resources).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        other.options = LibraryCopyOptions::REPLACE_ALL;
        other.ui = &ui;
        if (!other.otherFiles.isEmpty())
            CopyLibraryFiles(other);
    }
    // The button belongs to the whole wizard, not to this pane, so left disabled it would stay so
    // on the next pane too.
    if (QWidget *cancel = FindControlById(wizard, IDC_SHEET_CANCEL))
        cancel->setEnabled(true);
    wizard->setEnabled(true);
    wizard->PressNext();
}
