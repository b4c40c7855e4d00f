/*
 * Offers the user three ways on from the end of the wizard and gives the choice back as the
 * dialog's result. The constructor does all the work: it lays out the paragraphs, a row of buttons
 * below them and one connection per button. A button only ends the dialog through done(); acting
 * on the result is left to the caller.
 */
#include "altmethod/ui/AMNextStepsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CAMNextStepsDlg::CAMNextStepsDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setObjectName(u"AMNextStepsDlg"_s);
    setWindowTitle(u"Next Steps ..."_s);
    auto *layout = new QVBoxLayout(this);
    const QString paragraphs[] = {
        u"This is the last panel of the Alternative Method Information Wizard. "_s
        u"From here you can either return to the first panel of the wizard to begin reviewing your "_s
        u"selections or move on to the Reports dialog to generate a suitable report. "_s,
        u"Select Return to Start to jump to the first panel."_s,
        u"Select Reports... to display the Reports dialog."_s,
        u"Select Close to close this dialog and return to the final panel."_s,
    };
    for (const QString &text : paragraphs) {
        // trimmed() drops the space that ends the first paragraph; the pieces need their spaces
        // only where they join.
        auto *label = new QLabel(text.trimmed(), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        SetLineLength(label, PARAGRAPH_CHARS);
        layout->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *start = new QPushButton(u"Return to &Start"_s, this);
    SetControlId(start, 1);
    start->setDefault(true);
    auto *reports = new QPushButton(u"&Reports..."_s, this);
    SetControlId(reports, IDC_REPORTS);
    auto *close = new QPushButton(u"Close"_s, this);
    SetControlId(close, 2);
    for (QPushButton *button : {start, reports, close})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // The results are not the control numbers: the Close button is number 2 but ends with CLOSE
    // (0), while 2 as a result means REPORTS.
    connect(start, &QPushButton::clicked, this, [this] { done(RETURN_TO_START); });
    connect(reports, &QPushButton::clicked, this, [this] { done(REPORTS); });
    connect(close, &QPushButton::clicked, this, [this] { done(CLOSE); });
}
