/*
 * Builds the buttons, labels and bottom button row that the spelling dialogs share, and keeps a
 * control's number in its dynamic property "id", where a dialog can look it up again. The row is
 * made with the button helper and handed back for the caller to place in its own layout.
 */
#include "spelling/SpellingControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/HelpDialog.h"

using namespace Qt::Literals::StringLiterals;

QPushButton *CreateSpellingButton(const QString &text, int id, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("id", id);
    // A push button inside a QDialog is auto-default from the start, so Enter would press
    // whichever one has the focus instead of the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QLabel *CreateSpellingLabel(const QString &text, int id, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (id)
        label->setProperty("id", id);
    // The buddy gets the focus when the label's mnemonic is pressed, such as Alt+W for "&Words:".
    label->setBuddy(buddy);
    return label;
}

QHBoxLayout *CreateHelpOkCancelRow(CHelpDialog &dialog, const QString &okText)
{
    QPushButton *help = CreateSpellingButton(u"&Help"_s, 1055, &dialog);
    QPushButton *ok = CreateSpellingButton(okText, 1, &dialog);
    ok->setDefault(true);
    QPushButton *cancel = CreateSpellingButton(u"Cancel"_s, 2, &dialog);
    auto *row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(
        help, &QPushButton::clicked, &dialog, [&dialog] { dialog.GetHelpSupport().OnHelpButton(&dialog); });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &CHelpDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &CHelpDialog::reject);
    return row;
}
