/*
 * Runs the analysis properties as a tabbed sheet on copies of the analysis's values. The pages are
 * built and filled first, the sheet then runs modally, and only an accepted run moves the page
 * members back into the analysis. The setters for the risk system and the attachments document
 * just store their arguments, so they must be called before the pages are built. The pointers to
 * those two pages stay null when their source was not given, and the write-back branches on that.
 */
#include "analysisinfo/InfoTabSheet.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/AnalysisProperties.h"
#include "analysisinfo/InfoTabAttachments.h"
#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabNames.h"
#include "analysisinfo/InfoTabRM.h"
#include "analysisinfo/InfoTabTexts.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/StringTable.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned HELP_ID_HELP_BUTTON = 0x80640498;

} // namespace

CInfoTabSheet::CInfoTabSheet(QWidget *parent, int startPage)
    : CHelpPropertySheet(LoadResString(IDS_CAPTION), parent, startPage)
{
}

// The order of the AddPage calls fixes the page indexes, which the start page constants in the
// header rely on: General is 0, and the Risk Scoring System page, after five others, is 5. Each
// call builds a fresh set of pages.
void CInfoTabSheet::BuildTabs(const CAnalysisInfo &analysis)
{
    const SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    m_general = new CInfoTabGeneral(CInfoTabGeneral::IDD_SHEET);
    m_general->m_name = info.name;
    m_general->m_description = info.description;
    m_general->m_application = info.application;
    m_company = new CInfoTabCompany(CInfoTabCompany::IDD_SHEET);
    m_company->m_company = info.company;
    m_company->m_facilityLocation = info.facilityLocation;
    m_company->m_productIdentifier = info.productIdentifier;
    m_company->m_lifecycleStage = info.lifecycleStage;
    m_names = new CInfoTabNames(CInfoTabNames::IDD_SHEET);
    m_names->m_analysts = info.analysts;
    m_limits = new CInfoTabLimits(CInfoTabLimits::IDD_SHEET);
    m_limits->m_limits = info.limits;
    m_limits->m_assessmentTypes = info.assessmentTypes;
    m_sources = new CInfoTabSources(CInfoTabSources::IDD_SHEET);
    m_sources->m_sources = info.sources;
    AddPage(m_general);
    AddPage(m_company);
    AddPage(m_names);
    AddPage(m_limits);
    AddPage(m_sources);
    if (m_documentSystem) {
        // The page keeps a reference to the system, not a copy, so the system must outlive the
        // sheet.
        m_riskSystem = new CInfoTabRM(*m_documentSystem, m_libraryFolder);
        AddPage(m_riskSystem);
    }
    if (m_document) {
        m_attachments = new CInfoTabAttachments(m_document, m_hidePhotos);
        AddPage(m_attachments);
    }
}

void CInfoTabSheet::SetAttachmentsDocument(CQuillestraDoc *document, bool hidePhotos)
{
    m_document = document;
    m_hidePhotos = hidePhotos;
}

void CInfoTabSheet::SetRiskSystem(CRiskModel *documentSystem, const QString &libraryFolder)
{
    m_documentSystem = documentSystem;
    m_libraryFolder = libraryFolder;
}

int CInfoTabSheet::EditAnalysisInformation(CAnalysisInfo &analysis)
{
    // This builds the pages itself, so a caller must not have called BuildTabs on the same sheet
    // before.
    BuildTabs(analysis);
    if (exec() != QDialog::Accepted)
        return 2;
    // Starting again from the analysis keeps the values that are not taken from a page below. The
    // application is one: it is shown on the General page but not read back.
    SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    info.name = m_general->m_name;
    info.description = m_general->m_description;
    info.company = m_company->m_company;
    info.facilityLocation = m_company->m_facilityLocation;
    info.productIdentifier = m_company->m_productIdentifier;
    info.lifecycleStage = m_company->m_lifecycleStage;
    info.analysts = m_names->m_analysts;
    // A name typed for an analysis without analysts, and never added, is its analyst: OK takes what the
    // field holds, as the wizard's Next does.
    if (const auto *typed = qobject_cast<const QLineEdit *>(FindControlById(m_names, CInfoTabNames::IDC_NAME));
        info.analysts.isEmpty() && typed && !typed->text().isEmpty())
        info.analysts.append(typed->text());
    info.limits = m_limits->m_limits;
    info.assessmentTypes = m_limits->m_assessmentTypes;
    info.sources = m_sources->m_sources;
    if (m_riskSystem) {
        const CRiskSystemWorkingCopy &working = m_riskSystem->GetWorkingCopy();
        // BuildTabs makes this page only for a non-null m_documentSystem, so the dereference holds
        // here. The information and the risk system are handed over together in one call.
        CommitAnalysisProperties(analysis, info, *m_documentSystem, working.Get(), working.GetMapping());
    } else {
        info.WriteBack(analysis);
    }
    return 1;
}

void CInfoTabSheet::OnInitDialog()
{
    CHelpPropertySheet::OnInitDialog();
    // Every tab shows whole: the sheet grows to its tabs rather than scrolling them.
    if (auto *tabs = findChild<QTabWidget *>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
    AddHelpButton();
}

// Can be called repeatedly: the search by control id finds a button made earlier. Without a button
// box nothing is created, so a later call can still add it.
void CInfoTabSheet::AddHelpButton()
{
    if (IsWizard() || FindControlById(this, IDC_HELP_BUTTON))
        return;
    auto *box = findChild<QDialogButtonBox *>();
    if (!box)
        return;
    auto *button = new QPushButton(this);
    SetControlId(button, IDC_HELP_BUTTON);
    button->setObjectName(u"help"_s);
    button->setIcon(QIcon(u":/images/292.png"_s));
    button->setToolTip(LoadResString(IDS_DISPLAY_TOPIC_HELP));
    SetContextHelpId(button, HELP_ID_HELP_BUTTON);
    box->addButton(button, QDialogButtonBox::HelpRole);
    connect(button, &QPushButton::clicked, this, [] { GetHelpServices().OpenTopic(HELP_TOPIC); });
}
