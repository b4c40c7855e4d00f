#include "app/options/ui/OptionsLeanPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/options/OptionsValues.h"
#include "ui/DataExchange.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

COptionsLeanPage::COptionsLeanPage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Lean Analysis"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    AddDropList(layout,
        IDC_DATA_CONFIG,
        u"Default Analysis Field Configuration:"_s,
        {u"Time / Distance"_s, u"Work Time / Wait Time"_s});
    AddDropList(layout,
        IDC_DISTANCE_UNITS,
        u"Default Distance Units:"_s,
        {u"Centimeters (cm)"_s, u"Inches (in)"_s, u"Feet (ft)"_s, u"Meters (m)"_s});
    AddCheck(layout,
        IDC_DELAY_AUTO_ADD,
        u"Automatically select All Users / Common Tasks when sub-processes of type Delay are added to the "
        u"assessment"_s);
    AddCheck(layout,
        IDC_DELAY_INFO_ALERT,
        u"Display the Delay Sub-process Information Alert when performing this action"_s,
        true);
    layout->addStretch(1);
    FollowCheck(IDC_DELAY_AUTO_ADD, {IDC_DELAY_INFO_ALERT});
}

void COptionsLeanPage::DoDataExchange(CDataExchange &dx)
{
    DDX_CBIndex(dx, IDC_DATA_CONFIG, m_values.Number(DEFAULT_LEAN_DATA_CONFIG));
    DDX_CBIndex(dx, IDC_DISTANCE_UNITS, m_values.Number(DEFAULT_LEAN_DISTANCE_UNITS));
    DDX_Check(dx, IDC_DELAY_AUTO_ADD, m_values.Number(DELAY_AUTO_ADD));
    DDX_Check(dx, IDC_DELAY_INFO_ALERT, m_values.Number(DELAY_INFO_ALERT));
}
