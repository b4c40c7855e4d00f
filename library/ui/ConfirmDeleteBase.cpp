/*
 * Builds the common body of a delete confirmation and turns the radio the user picks into
 * m_choice. A derived constructor lays out its own widgets and calls AddChoice, which creates the
 * label and both radios; OnInitDialog then fills and enables them, so AddChoice has to run first.
 * accept reads the radios back, and GetChoice returns the result.
 */
#include "library/ui/ConfirmDeleteBase.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/ChecklistEditGuard.h"
#include "library/ui/ItemForm.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_DELETE_PERMANENTLY = 556;

} // namespace

CConfirmDeleteBase::CConfirmDeleteBase(
    unsigned templateId, int checklistRadioId, const QString &name, bool temporary, bool hidden, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_checklistRadioId(checklistRadioId)
    , m_name(name)
    , m_temporary(temporary)
    , m_hidden(hidden)
{
}

void CConfirmDeleteBase::AddChoice(QVBoxLayout *layout)
{
    m_question = new QLabel(this);
    SetControlId(m_question, IDC_QUESTION);
    // The name comes from an analysis or a checklist: never read as markup.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    SetLineLength(m_question, PARAGRAPH_CHARS);
    layout->addWidget(m_question);
    m_checklistRadio = new QRadioButton(u"&Delete item from dynamic checklist"_s, this);
    SetControlId(m_checklistRadio, m_checklistRadioId);
    m_analysisRadio = new QRadioButton(u"Delete item from analysis only (&Hidden checklist item)"_s, this);
    SetControlId(m_analysisRadio, IDC_ANALYSIS_ONLY);
    layout->addWidget(m_checklistRadio);
    layout->addWidget(m_analysisRadio);
    AddOkCancel(this, layout);
}

void CConfirmDeleteBase::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_question->setText(FillPrintfFields(u"Are you sure you want to delete '%s'?"_s, {m_name}));
    // Asked here and not in the constructor, where a virtual call would not reach the derived
    // override.
    if (IsPermanentOnly()) {
        m_choice = DELETE_FROM_CHECKLIST;
        m_checklistRadio->setText(LoadResString(IDS_DELETE_PERMANENTLY));
        m_checklistRadio->setEnabled(false);
        m_analysisRadio->setEnabled(false);
        m_analysisRadio->hide();
    } else {
        // An entry already hidden keeps only the checklist choice, which is also the initial
        // m_choice.
        m_analysisRadio->setEnabled(!m_hidden);
    }
    m_checklistRadio->setChecked(m_choice == DELETE_FROM_CHECKLIST);
    m_analysisRadio->setChecked(m_choice == DELETE_FROM_ANALYSIS);
}

void CConfirmDeleteBase::accept()
{
    m_choice = m_analysisRadio->isChecked() ? DELETE_FROM_ANALYSIS : DELETE_FROM_CHECKLIST;
    // The guard runs only for a non-temporary entry leaving the checklist; if it returns false,
    // the dialog stays open.
    if (m_temporary || m_choice == DELETE_FROM_ANALYSIS || EnsureChecklistEditable())
        CHelpDialog::accept();
}
