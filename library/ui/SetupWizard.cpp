/*
 * Runs the set-up as a modal sheet of eight panes. Prepare adds the panes in order, points the
 * catalog at the program's library and counts what both libraries hold; Run then shows the sheet.
 * The panes do not call each other: they share the wizard's choices and catalog, and later panes
 * read what earlier ones stored, so the order of the panes matters. Cancel goes through the active
 * pane first, while EndWithoutConfiguring skips that question.
 */
#include "library/ui/SetupWizard.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/Industry.h"
#include "library/LibraryPaths.h"
#include "library/ui/SetupWizardLists.h"
#include "library/ui/SetupWizardPane.h"
#include "library/ui/SetupWizardProgress.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CAPTION = 769;
constexpr unsigned IDS_STARTED_FOR_EMPTY_LIBRARY = 798;
constexpr unsigned IDS_NOTHING_TO_COPY = 63764;

} // namespace

CSetupWizard::CSetupWizard(const CIndustryTable &industries, QWidget *parent)
    : CHelpPropertySheet(LoadResString(IDS_CAPTION), parent)
    , m_industries(industries)
{
    setObjectName(u"SetupWizard"_s);
    SetWizardMode();
}

CSetupWizard::CSetupWizard(QWidget *parent)
    : CSetupWizard(GetIndustryTable(), parent)
{
}

CSetupWizard::~CSetupWizard() = default;

void CSetupWizard::AddPane(CSetupPane *pane)
{
    pane->setParent(this);
    AddPage(pane);
}

void CSetupWizard::Prepare(bool newInstallation)
{
    // A caller may prepare the wizard before Run, which prepares it again. The second call does
    // nothing, so the panes are not added twice and the first newInstallation value stands.
    if (m_prepared)
        return;
    m_prepared = true;
    auto *welcome = new CSetupPaneWelcome;
    AddPane(welcome);
    AddPane(new CSetupPaneIndustry);
    AddPane(new CSetupPaneList(SetupListKind::Checklists));
    AddPane(new CSetupPaneList(SetupListKind::RiskSystems));
    AddPane(new CSetupPaneActive);
    AddPane(new CSetupPaneFinish);
    AddPane(new CSetupPaneProgress);
    AddPane(new CSetupPaneDone);

    m_catalog.SetFolder(GetProgramLibraryFolder());
    const SLibraryFolderCounts counts = ScanLibraryFolder(GetLibraryFolder());
    // One missing kind is enough: 12 checklists and no risk scoring system make the library
    // incomplete.
    m_libraryIncomplete = counts.checklists == 0 || counts.riskSystems == 0;
    const SLibraryFolderCounts offered = ScanLibraryFolder(m_catalog.GetFolder());
    m_sourceIncomplete = offered.checklists == 0 || offered.riskSystems == 0;
    m_newInstallation = newInstallation;

    using namespace PromptButtons;
    // At most one message is set. An incomplete source comes first, because the wizard could not
    // fill an empty library from it.
    if (m_sourceIncomplete)
        welcome->SetStartupMessage(IDS_NOTHING_TO_COPY, MB_OKCANCEL | MB_ICONWARNING, {m_catalog.GetFolder()});
    else if (!newInstallation && m_libraryIncomplete)
        welcome->SetStartupMessage(IDS_STARTED_FOR_EMPTY_LIBRARY, MB_OK | MB_ICONINFORMATION);
}

bool CSetupWizard::Run(bool newInstallation)
{
    Prepare(newInstallation);
    // Any result other than Rejected counts as completed.
    return exec() != QDialog::Rejected;
}

void CSetupWizard::OnInitDialog()
{
    CHelpPropertySheet::OnInitDialog();
    AddHelpButton();
    // The caption names the step the user is on, as each pane's own caption says it.
    if (const CHelpPropertyPage *first = GetPage(0))
        setWindowTitle(first->windowTitle());
    // Page changes are followed through the sheet's stack; the first page was handled above
    // because it was current before this connection.
    if (auto *stack = findChild<QStackedWidget *>()) {
        connect(stack, &QStackedWidget::currentChanged, this, [this, stack](int index) {
            if (const QWidget *pane = stack->widget(index))
                setWindowTitle(pane->windowTitle());
        });
    }
}

void CSetupWizard::AddHelpButton()
{
    auto *box = findChild<QDialogButtonBox *>();
    // Without a button box there is nowhere to put the button, and a second call must not add
    // another one.
    if (!box || FindControlById(this, IDC_HELP_BUTTON))
        return;
    auto *help = new QPushButton(this);
    SetControlId(help, IDC_HELP_BUTTON);
    help->setObjectName(u"help"_s);
    help->setIcon(QIcon(u":/images/292.png"_s));
    // An auto-default button could become the dialog's default and take Enter away from the
    // wizard's own buttons.
    help->setAutoDefault(false);
    help->setToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP));
    SetContextHelpId(help, HELP_ID_HELP_BUTTON);
    box->addButton(help, QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, [this] {
        // The page is looked up at the click, so the topic fits the pane then shown.
        if (const CHelpPropertyPage *page = GetActivePage())
            GetHelpServices().OpenTopic(GetWindowHelpTopic(page->GetTemplateId()));
    });
}

void CSetupWizard::PressNext()
{
    SetActivePage(GetActiveIndex() + 1);
}

// Calls the base class directly, because the reject below would ask the active pane and could be
// refused.
void CSetupWizard::EndWithoutConfiguring()
{
    CHelpPropertySheet::reject();
}

// The pane can refuse first, on the last page too, and a refusal leaves the wizard open.
void CSetupWizard::reject()
{
    auto *pane = qobject_cast<CSetupPane *>(GetActivePage());
    if (pane && !pane->OnQueryCancel())
        return;
    // Escape on the last pane: the library is configured, so the wizard ends as with Finish.
    if (GetActiveIndex() == GetPageCount() - 1) {
        QDialog::accept();
        return;
    }
    CHelpPropertySheet::reject();
}
