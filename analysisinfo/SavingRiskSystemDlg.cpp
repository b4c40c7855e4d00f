/*
 * Asks how to go on when the name is taken in the library. Each button passes its own control id
 * to done, so exec returns the choice itself and not QDialog's Accepted or Rejected.
 */
#include "analysisinfo/SavingRiskSystemDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CSavingRiskSystemDlg::CSavingRiskSystemDlg(const QString &name, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Saving Risk Scoring System"_s);
    auto *layout = new QVBoxLayout(this);
    // The name comes from a file: plain text.
    auto *text = new QLabel(
        u"The library already holds a risk scoring system named \"%1\". Overwrite it, or save the active risk "
        "scoring system under another name?"_s.arg(name),
        this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetLineLength(text, PARAGRAPH_CHARS);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(this);
    auto *overwrite = buttons->addButton(u"&Overwrite"_s, QDialogButtonBox::AcceptRole);
    auto *saveAs = buttons->addButton(u"&Save As"_s, QDialogButtonBox::AcceptRole);
    auto *cancel = buttons->addButton(u"&Cancel"_s, QDialogButtonBox::RejectRole);
    SetControlId(overwrite, IDC_OVERWRITE);
    SetControlId(saveAs, IDC_SAVE_AS);
    SetControlId(cancel, 2);
    // Overwrite and Save As share the accept role, so the role cannot tell them apart; these click
    // handlers do, and the box's own accepted signal is left unconnected.
    connect(overwrite, &QPushButton::clicked, this, [this] { done(IDC_OVERWRITE); });
    connect(saveAs, &QPushButton::clicked, this, [this] { done(IDC_SAVE_AS); });
    // The result 2 differs from QDialog::Rejected, which is 0, so compare with the button ids.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(buttons);
}
