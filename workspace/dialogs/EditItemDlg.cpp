/*
 * Collects edits to an item's name and, depending on the template, its description or Alternative
 * Method flag, along with the choice of where it is kept. The values given to the constructor are
 * held twice: a working copy that OnInitDialog shows and accept overwrites, and a constant copy
 * used to tell whether anything changed. The radio button setters must be called before
 * initialization, because OnInitDialog is where their flags are applied. MayCloseItemEdit makes
 * the final decision to close and is shared with the sub-process dialog.
 */
#include "workspace/dialogs/EditItemDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "ui/EditorText.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

// The tests run from left to right, so EnsureChecklistEditable is not called when the answer is
// already known. Moving an item out of the checklist (saveInChecklist false, initialSave true)
// still calls it, since the permanent entry is affected.
bool MayCloseItemEdit(bool changed, bool saveInChecklist, bool initialSave)
{
    return !changed || (!saveInChecklist && !initialSave) || EnsureChecklistEditable();
}

// Loads the kind word from the string table and leaves the rest to the other constructor.
CEditItemDlg::CEditItemDlg(unsigned templateId,
    unsigned kindStringId,
    const QString &name,
    const QString &description,
    bool saveInChecklist,
    QWidget *parent,
    bool alternativeMethod,
    unsigned secondLabelStringId)
    : CEditItemDlg(templateId,
        LoadResString(kindStringId),
        name,
        description,
        saveInChecklist,
        parent,
        alternativeMethod,
        secondLabelStringId)
{
}

CEditItemDlg::CEditItemDlg(unsigned templateId,
    const QString &kind,
    const QString &name,
    const QString &description,
    bool saveInChecklist,
    QWidget *parent,
    bool alternativeMethod,
    unsigned secondLabelStringId)
    : CHelpDialog(templateId, parent)
    , m_kind(kind)
    , m_secondLabel(LoadResString(secondLabelStringId))
    , m_name(name)
    , m_description(description)
    , m_saveInChecklist(saveInChecklist)
    , m_alternativeMethod(alternativeMethod)
    , m_initialName(name)
    , m_initialDescription(description)
    , m_initialSave(saveInChecklist)
    , m_initialAlternativeMethod(alternativeMethod)
{
    auto *layout = new QVBoxLayout(this);
    SItemFormOptions options;
    // The template decides the optional fields: 656 asks for a description, 25863 for the
    // Alternative Method box, and 154 for neither. The later code therefore tests these form
    // pointers before using them.
    options.description = templateId == IDD_DESCRIPTION;
    options.alternativeMethod = templateId == IDD_ALTERNATIVE_METHOD;
    options.checklistRadioText = u"&Save item in the dynamic checklist"_s;
    options.analysisRadioText = u"Save item in this analysis only (Te&mporary checklist item)"_s;
    m_form = BuildItemForm(this, layout, options);
    QDialogButtonBox *buttons = AddOkCancel(this, layout);
    if (options.description) {
        // The template keeps a button without an action; it is never shown.
        QPushButton *lessInfo = buttons->addButton(u"&Less Info <<"_s, QDialogButtonBox::ActionRole);
        SetControlId(lessInfo, IDC_LESS_INFO);
        lessInfo->hide();
        AddHazardNotes(this, layout);
    }
}

void CEditItemDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_form.name->setText(m_name);
    if (m_form.description)
        SetEditorText(m_form.description, m_description);
    m_form.checklistRadio->setChecked(m_saveInChecklist);
    m_form.analysisRadio->setChecked(!m_saveInChecklist);
    if (m_form.alternativeMethod)
        m_form.alternativeMethod->setChecked(m_alternativeMethod);
    SetItemFormTexts(this, m_form, u"Edit %s"_s, m_kind, m_secondLabel);
    SetItemFormRadios(m_form, m_radiosDisabled, m_radiosHidden);
    m_form.name->selectAll();
    m_form.name->setFocus(Qt::OtherFocusReason);
}

void CEditItemDlg::accept()
{
    // The initial name goes along with the form so that the check can tell an untouched name from
    // a new one.
    if (!CheckItemName(m_form, m_initialName))
        return;
    // The members are overwritten before it is known whether the dialog may close. If closing is
    // refused, the dialog stays open and the next OK compares with the untouched initial values
    // again.
    m_name = m_form.name->text();
    if (m_form.description)
        m_description = EditorText(m_form.description);
    m_saveInChecklist = m_form.checklistRadio->isChecked();
    if (m_form.alternativeMethod)
        m_alternativeMethod = m_form.alternativeMethod->isChecked();
    // A field the template lacks keeps its starting value and so never counts as a change.
    const bool changed = m_saveInChecklist != m_initialSave || m_alternativeMethod != m_initialAlternativeMethod
        || m_name != m_initialName || m_description != m_initialDescription;
    if (MayCloseItemEdit(changed, m_saveInChecklist, m_initialSave))
        CHelpDialog::accept();
}
