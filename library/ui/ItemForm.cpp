/*
 * Builds and serves the input fields that several item dialogs have in common. BuildItemForm
 * creates the widgets and returns their pointers in an SItemForm, which the other form functions
 * take, so it comes first. The labels start empty and get their text from SetItemFormTexts, which
 * should run once the dialog's other controls exist, because it picks mnemonics around theirs.
 * CheckItemName is the test to make before a name is accepted.
 */
#include "library/ui/ItemForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ItemNames.h"
#include "ui/Mnemonics.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_ADD_NEW_ITEMS_TO_CHECKLIST = 90;

// Plain text is set explicitly because a QLabel otherwise guesses the format, and a name
// containing something like "<b>" would be shown as markup.
QLabel *AddLabel(QWidget *parent, int id)
{
    auto *label = new QLabel(parent);
    SetControlId(label, id);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The struct holds bare pointers and owns nothing. The description fields and the check box stay
// null when their option is off, so code that uses them has to test for that.
SItemForm BuildItemForm(QWidget *parent, QVBoxLayout *layout, const SItemFormOptions &options)
{
    SItemForm form;
    auto *fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    form.nameLabel = AddLabel(parent, ItemFormIds::IDC_NAME_LABEL);
    form.name = new QLineEdit(parent);
    SetControlId(form.name, ItemFormIds::IDC_NAME);
    form.name->setMinimumWidth(CharsWidth(form.name, NAME_CHARS));
    LimitTyping(form.name, MAX_ITEM_NAME_LENGTH);
    // The buddy makes the label's mnemonic move the focus to the edit.
    form.nameLabel->setBuddy(form.name);
    fields->addWidget(form.nameLabel, 0, 0);
    fields->addWidget(form.name, 0, 1);
    if (options.description) {
        form.descriptionLabel = AddLabel(parent, ItemFormIds::IDC_DESCRIPTION_LABEL);
        form.descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        form.description = new QPlainTextEdit(parent);
        SetControlId(form.description, ItemFormIds::IDC_DESCRIPTION);
        // Tab moves on to the next control instead of putting a tab character into the
        // description.
        form.description->setTabChangesFocus(true);
        // Two lines high.
        const int line = form.description->fontMetrics().lineSpacing();
        // Two lines, the frame above and below, and 8 pixels to spare: a line spacing of 16 and a
        // frame of 1 give 32 + 2 + 8 = 42.
        form.description->setFixedHeight(2 * line + 2 * form.description->frameWidth() + 8);
        LimitTyping(form.description, MAX_ITEM_TEXT);
        form.descriptionLabel->setBuddy(form.description);
        fields->addWidget(form.descriptionLabel, 1, 0);
        fields->addWidget(form.description, 1, 1);
    }
    layout->addLayout(fields);

    // Qt makes radio buttons with the same parent exclusive, so another radio placed directly in
    // parent would join this pair. Neither is checked here; that is left to the caller.
    form.checklistRadio = new QRadioButton(options.checklistRadioText, parent);
    SetControlId(form.checklistRadio, options.checklistRadioId);
    form.analysisRadio = new QRadioButton(options.analysisRadioText, parent);
    SetControlId(form.analysisRadio, options.analysisRadioId);
    layout->addWidget(form.checklistRadio);
    layout->addWidget(form.analysisRadio);
    if (options.alternativeMethod) {
        form.alternativeMethod = new QCheckBox(u"Task is an Alter&native Method"_s, parent);
        SetControlId(form.alternativeMethod, ItemFormIds::IDC_ALTERNATIVE_METHOD);
        layout->addWidget(form.alternativeMethod);
    }
    return form;
}

void SetItemFormTexts(
    QDialog *dialog, const SItemForm &form, const QString &caption, const QString &kind, const QString &secondLabel)
{
    dialog->setWindowTitle(FillPrintfFields(caption, {kind}));
    // The kind word is whatever the caller names ("Machine / Equipment / System", "Safety Function"): its
    // label takes a letter that the radios, the check box and the buttons leave free, so that their own
    // letters still select them.
    const QList<const QWidget *> labels{form.nameLabel, form.descriptionLabel};
    QString taken = MnemonicLetters(dialog, labels);
    form.nameLabel->setText(WithFreeMnemonic(kind, taken) + u':');
    if (form.descriptionLabel) {
        // Gathered again with only the description label left out, so that the letter the name
        // label has just taken counts as used.
        taken = MnemonicLetters(dialog, {form.descriptionLabel});
        form.descriptionLabel->setText(WithFreeMnemonic(secondLabel, taken) + u':');
    }
}

// Both states are set on each call, so passing false enables or shows the radios again.
void SetItemFormRadios(const SItemForm &form, bool disabled, bool hidden)
{
    for (QRadioButton *radio : {form.checklistRadio, form.analysisRadio}) {
        radio->setEnabled(!disabled);
        radio->setVisible(!hidden);
    }
}

// The notes wrap at a fixed line length, which keeps the long second text from stretching the
// dialog.
void AddHazardNotes(QWidget *parent, QVBoxLayout *layout)
{
    for (const QString &text :
        {u"Note: Hazard Descriptions appear only on the screen and do not appear on the printed analysis reports.  "_s,
            u"To record more detail about a hazard or its potential occurrence, use the Edit Cause/Failure Mode "
            "(click the button at the bottom of the Hazard dialog and enter the information there).  The "
            "Cause/Failure Mode details do appear in the reports."_s}) {
        auto *note = new QLabel(text, parent);
        note->setWordWrap(true);
        SetLineLength(note, PARAGRAPH_CHARS);
        note->setTextFormat(Qt::PlainText);
        layout->addWidget(note);
    }
}

QDialogButtonBox *AddOkCancel(QDialog *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    // accept and reject are virtual, so a dialog that overrides accept can check its fields first
    // and stay open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// Any number other than 0 counts as yes.
bool AddsNewItemsToChecklist()
{
    return GetSettingsStore().GetNumber(SETTING_ADD_NEW_ITEMS_TO_CHECKLIST) != 0;
}

bool CheckItemName(const SItemForm &form, const QString &kept)
{
    const QString name = form.name->text();
    // The empty test comes first because kept is empty by default: an empty name would otherwise
    // equal it and pass without a check. An unchanged name skips CheckItemNameText altogether.
    if ((!name.isEmpty() && name == kept) || CheckItemNameText(name))
        return true;
    form.name->setFocus(Qt::OtherFocusReason);
    return false;
}
