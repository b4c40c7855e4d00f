/*
 * Shows a fixed explanation with a Continue button and a box for seeing it again next time. The
 * constructor only builds the controls, and the setting is touched in OnContinue alone, so closing
 * the dialog in another way keeps the alert as it was.
 */
#include "riskscoring/ui/RSSAlertDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/SettingsStore.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_RISK_MODEL_WARNING = 13;
} // namespace

CRSSAlertDlg::CRSSAlertDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_alwaysShow(new QCheckBox(
          u"&Always show this information alert before displaying the Risk Scoring Systems dialog"_s, this))
{
    setWindowTitle(u"Risk Scoring System Alert"_s);
    SetControlId(m_alwaysShow, IDC_ALWAYS_SHOW);
    // Starts checked, so the alert keeps appearing unless the user clears the box.
    m_alwaysShow->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"The Risk Scoring Systems dialog works with the risk scoring systems of your library. "
                            "Changes made there apply to new analyses; they do not change the risk scoring system "
                            "already stored in an analysis.\n\nTo review or change the risk scoring system of an "
                            "analysis, use the Risk Scoring System tab of the analysis's Properties."_s,
        this);
    // Stops QLabel from guessing the format; as plain text, the "\n\n" stays a blank line between
    // the paragraphs.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    layout->addWidget(m_alwaysShow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *proceed = new QPushButton(u"&Continue"_s, this);
    SetControlId(proceed, IDC_CONTINUE);
    // Makes Enter press Continue.
    proceed->setDefault(true);
    auto *help = new QPushButton(u"&Help"_s, this);
    SetControlId(help, 1176);
    buttons->addWidget(proceed);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this, &CRSSAlertDlg::OnContinue);
}

void CRSSAlertDlg::OnContinue()
{
    // Only the cleared box is stored. A checked one writes nothing, leaving the setting as it is.
    if (!m_alwaysShow->isChecked()) {
        // A named variable is needed because SetValue takes the number by pointer.
        const int off = 0;
        GetSettingsStore().SetValue(SETTING_RISK_MODEL_WARNING, &off, nullptr);
    }
    QDialog::accept();
}
