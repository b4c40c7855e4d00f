#include "app/options/ui/OptionsHelpPage.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "ui/DataExchange.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

COptionsHelpPage::COptionsHelpPage(SOptionsValues &values, bool ieFound, bool netscapeFound, QWidget *parent)
    : COptionsPage(IDD, u"Help"_s, values, parent)
    , m_choices(HelpViewerChoices(ieFound, netscapeFound))
{
    auto *layout = new QVBoxLayout(this);
    QStringList items;
    for (const SHelpViewerChoice &choice : m_choices)
        items.append(choice.text);
    AddDropList(layout, IDC_HELP_VIEWER, u"Help &Viewer:"_s, items);
    AddCheck(layout,
        IDC_SIMPLE_INTERFACE,
        u"Use unmanaged interface to help viewer (this option may result in multiple instances of the help "
        u"browser being opened)"_s);
    AddCheck(layout,
        IDC_DISABLE_SUB_TOPICS,
        u"Disable sub-topic links (select this option if your browser does not support direct jumps to sub-topic "
        u"links)"_s);
    layout->addStretch(1);
}

void COptionsHelpPage::DoDataExchange(CDataExchange &dx)
{
    int &facility = m_values.Number(HELP_FACILITY);
    int index = HelpViewerIndex(m_choices, facility);
    DDX_CBIndex(dx, IDC_HELP_VIEWER, index);
    if (dx.IsSaving())
        facility = HelpViewerValue(m_choices, index);
    DDX_Check(dx, IDC_SIMPLE_INTERFACE, m_values.Number(HELP_USE_SIMPLE_INTERFACE));
    DDX_Check(dx, IDC_DISABLE_SUB_TOPICS, m_values.Number(HELP_DISABLE_SUB_TOPICS));
}
