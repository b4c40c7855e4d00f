#include "library/ui/AddEditItemDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "ui/EditorText.h"

using namespace Qt::Literals::StringLiterals;

CAddEditItemDlg::CAddEditItemDlg(unsigned templateId, unsigned kindStringId, QWidget *parent, unsigned labelStringId)
    : CHelpDialog(templateId, parent)
    , m_kind(LoadResString(kindStringId))
    , m_label(LoadResString(labelStringId))
    , m_addToChecklist(AddsNewItemsToChecklist())
{
    auto *layout = new QVBoxLayout(this);
    SItemFormOptions options;
    options.description = templateId == IDD_DESCRIPTION;
    options.alternativeMethod = templateId == IDD_ALTERNATIVE_METHOD;
    options.checklistRadioId = ItemFormIds::IDC_ADD_TO_CHECKLIST;
    options.analysisRadioId = ItemFormIds::IDC_ADD_TO_ANALYSIS;
    options.checklistRadioText = u"&Add item to the dynamic checklist"_s;
    options.analysisRadioText = u"Add item to this analysis only (Te&mporary checklist item)"_s;
    m_form = BuildItemForm(this, layout, options);
    if (options.description)
        AddHazardNotes(this, layout);
    AddOkCancel(this, layout);
}

void CAddEditItemDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    SetItemFormTexts(this, m_form, u"Add New %s"_s, m_kind, m_label);
    SetItemFormRadios(m_form, m_radiosDisabled, m_radiosHidden);
    m_form.name->setText(m_name);
    if (m_form.description)
        SetEditorText(m_form.description, m_description);
    m_form.checklistRadio->setChecked(m_addToChecklist);
    m_form.analysisRadio->setChecked(!m_addToChecklist);
    if (m_form.alternativeMethod)
        m_form.alternativeMethod->setChecked(m_alternativeMethod);
    m_form.name->setFocus(Qt::OtherFocusReason);
}

void CAddEditItemDlg::accept()
{
    if (!CheckItemName(m_form))
        return;
    m_name = m_form.name->text();
    if (m_form.description)
        m_description = EditorText(m_form.description);
    m_addToChecklist = m_form.checklistRadio->isChecked();
    if (m_form.alternativeMethod)
        m_alternativeMethod = m_form.alternativeMethod->isChecked();
    if (m_addToChecklist && !EnsureChecklistEditable())
        return;
    CHelpDialog::accept();
}
