#include "analysisinfo/InfoTabSheet.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>

#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/InfoTabGeneral.h"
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

void CInfoTabSheet::BuildTabs(const CAnalysisInfo &analysis)
{
    const SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    m_general = new CInfoTabGeneral(CInfoTabGeneral::IDD_SHEET);
    m_general->m_name = info.name;
    m_general->m_description = info.description;
    m_general->m_application = info.application;
    AddPage(m_general);
}

int CInfoTabSheet::EditAnalysisInformation(CAnalysisInfo &analysis)
{
    BuildTabs(analysis);
    if (exec() != QDialog::Accepted)
        return 2;
    SAnalysisInformation info = SAnalysisInformation::FromAnalysis(analysis);
    info.name = m_general->m_name;
    info.description = m_general->m_description;
    info.WriteBack(analysis);
    return 1;
}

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
