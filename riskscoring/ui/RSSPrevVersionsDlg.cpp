/*
 * Builds a fixed notice of wrapped paragraphs above two buttons and reports the choice through the
 * dialog's result code. Both buttons and reject() end in done() with a control number. The caller
 * therefore compares the value from exec() with IDC_PROPERTIES and IDC_OK, not with QDialog's
 * Accepted and Rejected.
 */
#include "riskscoring/ui/RSSPrevVersionsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CRSSPrevVersionsDlg::CRSSPrevVersionsDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Risk Scoring Systems for Previous Versions"_s);
    auto *layout = new QVBoxLayout(this);
    const QString paragraphs[] = {
        u"This analysis file is from a previous version of quillestra that did not have the flexible risk scoring "
        "system(s) used in current versions. As such, no risk scoring system is explicity attached as the active "
        "risk scoring system."_s,
        u"While early versions of the product had a single, fixed risk matrix, an entire library of risk scoring "
        "systems is now available for application to your analysis. This greatly increases your flexibility in "
        "risk assessment."_s,
        u"To maintain the integrity of your analysis, the original risk scoring system with which you worked has "
        "been set as the active risk scoring system for this analysis. "_s,
        u"To view, change or customize the active risk scoring system for the current analysis, use the Risk "
        "Scoring System tab in the Properties dialog. Or, select the Properties button below."_s,
    };
    for (const QString &text : paragraphs) {
        auto *label = new QLabel(text, this);
        // Without this a QLabel guesses the format from the text itself.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        SetLineLength(label, PARAGRAPH_CHARS);
        layout->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *properties = new QPushButton(u"Proper&ties..."_s, this);
    SetControlId(properties, IDC_PROPERTIES);
    auto *ok = new QPushButton(u"&OK"_s, this);
    SetControlId(ok, IDC_OK);
    // Enter presses OK, unless the focus is on Properties, which as a dialog's push button is
    // auto-default and then takes Enter.
    ok->setDefault(true);
    buttons->addWidget(properties);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(properties, &QPushButton::clicked, this, [this] { done(IDC_PROPERTIES); });
    connect(ok, &QPushButton::clicked, this, [this] { done(IDC_OK); });
}

void CRSSPrevVersionsDlg::reject()
{
    // QDialog's own reject() would end with 0, which is neither of the two results the caller
    // knows.
    done(IDC_OK);
}
