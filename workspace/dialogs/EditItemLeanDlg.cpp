/*
 * Edits a sub-process on two tabs, one for its general properties and one for its lean values.
 * OnInitDialog copies the members into the controls, adds the lean tab if it is enabled and places
 * the focus; accept checks the input, copies the controls back and compares them with the values
 * held in m_initial. The lean controls are filled and read back whether or not their tab is shown,
 * so hidden values come through unchanged. Closing follows the same rule as the plain item dialog,
 * through MayCloseItemEdit.
 */
#include "workspace/dialogs/EditItemLeanDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/records/SubProcessData.h"
#include "core/services/StringTable.h"
#include "ui/EditorText.h"
#include "ui/ImageComboBox.h"
#include "ui/MaskedEdit.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

// A request to focus one of the two lean values falls back to the name when the lean fields are
// not editable, since a disabled control cannot take the focus. The starting values are also
// copied into m_initial for the comparison in accept.
CEditItemLeanDlg::CEditItemLeanDlg(unsigned templateId,
    unsigned kindStringId,
    const QString &name,
    const QString &details,
    bool saveInChecklist,
    int type,
    bool leanEditable,
    const QString &value1,
    const QString &value2,
    int completionPercent,
    int focusField,
    QWidget *parent,
    unsigned secondLabelStringId)
    : CHelpDialog(templateId, parent)
    , m_kind(LoadResString(kindStringId))
    , m_secondLabel(LoadResString(secondLabelStringId))
    , m_name(name)
    , m_details(details)
    , m_saveInChecklist(saveInChecklist)
    , m_type(type)
    , m_leanEditable(leanEditable)
    , m_value1(value1)
    , m_value2(value2)
    , m_completionPercent(completionPercent)
    , m_focusField(
          !leanEditable && (focusField == FOCUS_VALUE1 || focusField == FOCUS_VALUE2) ? FOCUS_NAME : focusField)
    , m_initial{name, details, value1, value2, saveInChecklist, type, completionPercent}
{
    auto *layout = new QVBoxLayout(this);
    SItemFormOptions options;
    options.description = true;
    options.checklistRadioText = u"&Save item in the dynamic checklist"_s;
    options.analysisRadioText = u"Save item in this analysis only (Te&mporary checklist item)"_s;
    m_tabs = BuildItemLeanTabs(this, layout, options, false, ZeroValueSelection::CaretAtStart);
    AddOkCancel(this, layout);
}

// Maps the wanted field to its control. The name is the default, so an unknown number also ends up
// there.
QWidget *CEditItemLeanDlg::FocusControl() const
{
    switch (m_focusField) {
    case FOCUS_TYPE:
        return m_tabs.type;
    case FOCUS_DETAILS:
        return m_tabs.fields.description;
    case FOCUS_VALUE1:
        return m_tabs.value1;
    case FOCUS_VALUE2:
        return m_tabs.value2;
    case FOCUS_COMPLETION:
        return m_tabs.completion;
    default:
        return m_tabs.fields.name;
    }
}

void CEditItemLeanDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    const SItemForm &form = m_tabs.fields;
    m_tabs.type->setCurrentIndex(m_type);
    // The record holds a percentage while the combo box works with a code as its index; accept
    // converts back with CompletionCodeToPercent.
    m_tabs.completion->setCurrentIndex(PercentToCompletionCode(m_completionPercent));
    form.name->setText(m_name);
    m_tabs.value1->setText(m_value1);
    m_tabs.value2->setText(m_value2);
    SetEditorText(form.description, m_details);
    form.checklistRadio->setChecked(m_saveInChecklist);
    form.analysisRadio->setChecked(!m_saveInChecklist);
    SetItemFormTexts(this, form, u"Edit %s"_s, m_kind, m_secondLabel);
    SetItemFormRadios(form, m_radiosDisabled, m_radiosHidden);
    // The result tells whether the lean tab is there, which decides below where the focus may go.
    const bool leanTab = AddLeanTabWhenEnabled(m_tabs);
    // The labels are greyed along with their fields, which is why the controls are looked up by
    // id. An id that is not found on the page is skipped.
    for (int id : {ItemLeanIds::IDC_VALUE1_LABEL,
             ItemLeanIds::IDC_VALUE1,
             ItemLeanIds::IDC_VALUE2_LABEL,
             ItemLeanIds::IDC_VALUE2,
             ItemLeanIds::IDC_COMPLETION_LABEL,
             ItemLeanIds::IDC_COMPLETION}) {
        if (QWidget *control = FindControlById(m_tabs.leanPage, id))
            control->setEnabled(m_leanEditable);
    }
    const bool onLeanTab = m_focusField == FOCUS_TYPE || m_focusField == FOCUS_VALUE1 || m_focusField == FOCUS_VALUE2
        || m_focusField == FOCUS_COMPLETION;
    // Without the Lean Analysis tab its fields cannot take the focus: the name does.
    if (onLeanTab && !leanTab)
        m_focusField = FOCUS_NAME;
    // The tab is chosen before the focus is set, because a control on a hidden page cannot show
    // the focus. Asking for FOCUS_TYPE with the lean tab present opens tab 1; without that tab,
    // m_focusField is already back at the name and tab 0 opens.
    m_tabs.tabs->setCurrentIndex(onLeanTab && leanTab ? 1 : 0);
    QWidget *focus = FocusControl();
    focus->setFocus(Qt::OtherFocusReason);
    // Text fields start with their content selected, so typing replaces it; a combo box matches
    // neither cast and just takes the focus.
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        edit->selectAll();
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
        text->selectAll();
        // Selecting the text moves the cursor to its end, and this scrolls the view to it.
        text->ensureCursorVisible();
    }
}

void CEditItemLeanDlg::accept()
{
    // A failed check leaves the dialog open before any member has been touched.
    if (!CheckLeanItem(m_tabs, m_initial.name))
        return;
    const SItemForm &form = m_tabs.fields;
    m_type = m_tabs.type->currentIndex();
    m_name = form.name->text();
    m_value1 = m_tabs.value1->text();
    m_value2 = m_tabs.value2->text();
    m_details = EditorText(form.description);
    m_saveInChecklist = form.checklistRadio->isChecked();
    m_completionPercent = CompletionCodeToPercent(m_tabs.completion->currentIndex());
    // The two lean values are compared as text and not as numbers, so a different spelling of the
    // same value counts as a change.
    const bool changed = m_saveInChecklist != m_initial.save || m_name != m_initial.name
        || m_details != m_initial.details || m_type != m_initial.type || m_value1 != m_initial.value1
        || m_value2 != m_initial.value2 || m_completionPercent != m_initial.completionPercent;
    // If closing is refused, the members already hold the new values, but m_initial does not move,
    // so a later OK is still judged against the starting state.
    if (MayCloseItemEdit(changed, m_saveInChecklist, m_initial.save))
        CHelpDialog::accept();
}
