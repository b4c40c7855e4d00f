/*
 * Collects a new sub-process from a tabbed form and keeps what was typed in plain members, which
 * the caller reads through the getters once the dialog has closed. The constructor builds the
 * controls, OnInitDialog copies the members into them, and accept copies them back after the
 * checks. The radio setters only store flags that OnInitDialog reads, so they take effect only
 * when called before the dialog is initialized.
 */
#include "library/ui/ItemLeanDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/records/SubProcessData.h"
#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "ui/EditorText.h"
#include "ui/ImageComboBox.h"
#include "ui/MaskedEdit.h"

using namespace Qt::Literals::StringLiterals;

CItemLeanDlg::CItemLeanDlg(unsigned templateId, unsigned kindStringId, QWidget *parent, unsigned labelStringId)
    : CHelpDialog(templateId, parent)
    , m_kind(LoadResString(kindStringId))
    , m_label(LoadResString(labelStringId))
    , m_addToChecklist(AddsNewItemsToChecklist())
{
    auto *layout = new QVBoxLayout(this);
    SItemFormOptions options;
    options.description = true;
    options.checklistRadioText = u"&Add item in the dynamic checklist"_s;
    options.analysisRadioText = u"Add item in this analysis only (Te&mporary checklist item)"_s;
    m_tabs = BuildItemLeanTabs(this, layout, options, true, ZeroValueSelection::WholeText);
    AddOkCancel(this, layout);
}

void CItemLeanDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    const SItemForm &form = m_tabs.fields;
    SetItemFormTexts(this, form, u"Add New %s"_s, m_kind, m_label);
    SetItemFormRadios(form, m_radiosDisabled, m_radiosHidden);
    form.name->setText(m_name);
    SetEditorText(form.description, m_details);
    form.checklistRadio->setChecked(m_addToChecklist);
    form.analysisRadio->setChecked(!m_addToChecklist);
    m_tabs.type->setCurrentIndex(m_type);
    m_tabs.value1->setText(m_value1);
    m_tabs.value2->setText(m_value2);
    // The member holds a percentage while the combo box works by index, so the value is converted
    // here and back again in accept.
    m_tabs.completion->setCurrentIndex(PercentToCompletionCode(m_completionPercent));
    // The lean controls are filled whether or not their page becomes a tab; accept reads them back
    // in both cases.
    AddLeanTabWhenEnabled(m_tabs);
    m_tabs.tabs->setCurrentIndex(0);
    form.name->setFocus(Qt::OtherFocusReason);
}

void CItemLeanDlg::accept()
{
    if (!CheckLeanItem(m_tabs))
        return;
    const SItemForm &form = m_tabs.fields;
    m_name = form.name->text();
    m_details = EditorText(form.description);
    m_addToChecklist = form.checklistRadio->isChecked();
    m_type = m_tabs.type->currentIndex();
    m_value1 = m_tabs.value1->text();
    m_value2 = m_tabs.value2->text();
    // Asked only when the item goes into the checklist. A refusal leaves the dialog open with the
    // typed text still in its fields.
    if (m_addToChecklist && !EnsureChecklistEditable())
        return;
    m_completionPercent = CompletionCodeToPercent(m_tabs.completion->currentIndex());
    CHelpDialog::accept();
}
