/*
 * Edits the text for unspecified items, the hyperlink option and the three auto-fill options. The
 * constructor leaves a "%s" in each factor caption, and OnInitDialog fills it from the shared
 * values. The factor names must be in those values by then, and ReadOptionValues does not supply
 * them. DoDataExchange then pairs each control with its setting.
 */
#include "app/options/ui/OptionsAssessPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>

#include "app/options/OptionsValues.h"
#include "ui/DataExchange.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;
using namespace OptionSettings;

COptionsAssessPage::COptionsAssessPage(SOptionsValues &values, QWidget *parent)
    : COptionsPage(IDD, u"Assessment"_s, values, parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // Created before its label so that it can be passed to AddLabel, but added to the row
    // afterwards so that it stands to the right.
    auto *text = new QLineEdit(this);
    SetControlId(text, IDC_UNSPECIFIED_TEXT);
    AddLabel(row, u"&Unspecified Item Text:"_s, text);
    row->addWidget(text, 1);
    layout->addLayout(row);
    AddCheck(layout,
        IDC_HYPERLINK_NO_PRE_PROCESSING,
        u"Perform no pre-processing on hyperlink content prior to launching."_s);

    auto *autoFill = new QGroupBox(u"Risk Factor Auto-Fill"_s, this);
    auto *autoFillLayout = new QVBoxLayout(autoFill);
    AddCheck(autoFillLayout, IDC_FACTOR1_AUTO_FILL, u"Factor 1 (%s)"_s);
    AddCheck(autoFillLayout, IDC_FACTOR2_AUTO_FILL, u"Factor 2 (%s)"_s);
    AddCheck(autoFillLayout, IDC_FACTOR3_AUTO_FILL, u"Factor 3 (%s)"_s);
    layout->addWidget(autoFill);
    layout->addStretch(1);
}

void COptionsAssessPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // Each caption is the format its factor's name completes; a name is shown as it stands.
    const int ids[] = {IDC_FACTOR1_AUTO_FILL, IDC_FACTOR2_AUTO_FILL, IDC_FACTOR3_AUTO_FILL};
    // The position in ids is also the index into factorNames, so both must keep the factor order.
    for (size_t k = 0; k < std::size(ids); ++k) {
        if (auto *box = qobject_cast<QCheckBox *>(FindControlById(this, ids[k]))) {
            // A copy, because replace changes the string in place and the shared name must keep
            // its single ampersands.
            QString name = m_values.factorNames[k];
            // Qt takes a single "&" in a caption as a shortcut mark, so it is doubled: "Speed &
            // Force" is set as "Factor 1 (Speed && Force)" and shows one ampersand. An empty name
            // gives "Factor 1 ()". The "%s" is used up here, so a later call would not change the
            // name.
            box->setText(box->text().replace(u"%s"_s, name.replace(u'&', u"&&"_s)));
        }
    }
    // Typing stops at the limit; a longer stored text still shows whole, and OK then names the limit.
    if (auto *text = qobject_cast<QLineEdit *>(FindControlById(this, IDC_UNSPECIFIED_TEXT)))
        LimitTyping(text, MAX_UNSPECIFIED_TEXT);
}

void COptionsAssessPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_UNSPECIFIED_TEXT, m_values.Text(UNSPECIFIED_ITEM_TEXT));
    // Checks the text exchanged in the line above against the same limit of 250 that typing has.
    DDV_MaxChars(dx, m_values.Text(UNSPECIFIED_ITEM_TEXT), MAX_UNSPECIFIED_TEXT);
    DDX_Check(dx, IDC_HYPERLINK_NO_PRE_PROCESSING, m_values.Number(HYPERLINK_NO_PRE_PROCESSING));
    DDX_Check(dx, IDC_FACTOR1_AUTO_FILL, m_values.Number(FACTOR1_AUTO_FILL));
    DDX_Check(dx, IDC_FACTOR2_AUTO_FILL, m_values.Number(FACTOR2_AUTO_FILL));
    DDX_Check(dx, IDC_FACTOR3_AUTO_FILL, m_values.Number(FACTOR3_AUTO_FILL));
}
