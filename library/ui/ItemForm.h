#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The fields that the add and edit dialogs of a named item share: the name, an optional description,
// the choice between the dynamic checklist and this analysis only, and a task's Alternative Method
// check. Texts of names and kinds come from analyses and checklists: they are shown as plain text.

namespace ItemFormIds {
constexpr int IDC_NAME = 1070;
constexpr int IDC_NAME_LABEL = 1071;
constexpr int IDC_DESCRIPTION = 1030;
constexpr int IDC_DESCRIPTION_LABEL = 1519;
constexpr int IDC_ALTERNATIVE_METHOD = 1992;
// The radios of the edit dialogs and of the sub-process dialogs.
constexpr int IDC_SAVE_IN_CHECKLIST = 1097;
constexpr int IDC_SAVE_IN_ANALYSIS = 1431;
// The radios of the add dialogs.
constexpr int IDC_ADD_TO_CHECKLIST = 1072;
constexpr int IDC_ADD_TO_ANALYSIS = 1428;
} // namespace ItemFormIds

// Names and descriptions take at most this many characters.
constexpr int MAX_ITEM_TEXT = 250;

struct SItemFormOptions
{
    bool description = false;
    bool alternativeMethod = false;
    int checklistRadioId = ItemFormIds::IDC_SAVE_IN_CHECKLIST;
    int analysisRadioId = ItemFormIds::IDC_SAVE_IN_ANALYSIS;
    QString checklistRadioText;
    QString analysisRadioText;
};

struct SItemForm
{
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    QLabel *descriptionLabel = nullptr;
    QPlainTextEdit *description = nullptr;
    QRadioButton *checklistRadio = nullptr;
    QRadioButton *analysisRadio = nullptr;
    QCheckBox *alternativeMethod = nullptr;
};

// Adds the fields to layout, their widgets owned by parent.
SItemForm BuildItemForm(QWidget *parent, QVBoxLayout *layout, const SItemFormOptions &options);

// Fills the caption, a format with one "%s" for kind, and the labels: kind and secondLabel, each with a
// mnemonic the dialog's other controls leave free.
void SetItemFormTexts(
    QDialog *dialog, const SItemForm &form, const QString &caption, const QString &kind, const QString &secondLabel);
// Disables or hides both radios as the caller asked.
void SetItemFormRadios(const SItemForm &form, bool disabled, bool hidden);

// The two notes under the buttons of the hazard dialogs.
void AddHazardNotes(QWidget *parent, QVBoxLayout *layout);
// OK and Cancel wired to the dialog's accept and reject.
QDialogButtonBox *AddOkCancel(QDialog *dialog, QVBoxLayout *layout);

// Whether a new entry goes into the checklist unless the user chooses otherwise (setting 90).
bool AddsNewItemsToChecklist();

// A name that is empty (message 370) or longer than the limit (the limit's message): the focus in the name
// edit and false. The name the item has (kept), even one longer than the field, is taken as it is.
bool CheckItemName(const SItemForm &form, const QString &kept = {});
