/*
 * Keeps the check boxes and edits of a pane in step with the open record. Maps from control number
 * to field accessor drive both directions: PushValues copies the record into the controls, and the
 * click and change handlers copy a control back. The record is fetched anew for each transfer, so
 * no pointer to an old one is kept. The flag m_pushing marks text set by the program, which must
 * not be written back as typing.
 */
#include "altmethod/ui/AMBoundPane.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>

#include "ui/EditorText.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"

CAMBoundPane::CAMBoundPane(unsigned templateId, const QString &title, CAltMethodPropertyPage &page)
    : CAMPane(templateId, title, page)
{
}

void CAMBoundPane::OnInitDialog()
{
    CAMPane::OnInitDialog();
    // This cannot move into the constructor: concrete panes bind their controls after the base
    // constructor has run, and the virtual call there would not reach their override.
    PushValues();
    UpdateControlStates();
    m_initialised = true;
}

void CAMBoundPane::BindCheckBox(int checkId, AMIntField field, int controlledEdit)
{
    m_checks[checkId] = field;
    if (controlledEdit != NO_EDIT)
        m_controlledEdits[checkId] = controlledEdit;
    AddTextControl(checkId);
}

void CAMBoundPane::BindEdit(int editId, AMTextField field)
{
    m_edits[editId] = field;
    AddEditControl(editId);
}

QAbstractButton *CAMBoundPane::AddCheckBox(
    int id, const QString &caption, AMIntField field, QBoxLayout *layout, int controlledEdit)
{
    auto *box = new CWrappingCheckBox(caption, this);
    SetControlId(box, id);
    layout->addWidget(box);
    BindCheckBox(id, field, controlledEdit);
    // The signal is clicked, not toggled, because setChecked in PushValues emits only toggled.
    // That is why check boxes need no m_pushing guard.
    connect(box, &QAbstractButton::clicked, this, [this, id] { OnCheckClicked(id); });
    return box;
}

QPlainTextEdit *CAMBoundPane::AddEdit(int id, AMTextField field, QBoxLayout *layout, int lines)
{
    auto *edit = new QPlainTextEdit(this);
    SetControlId(edit, id);
    edit->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics(edit->font()).lineSpacing();
    // With a line spacing of 16 and a frame of 1, three lines give 48 + 2 + 8 = 58 pixels.
    edit->setFixedHeight(lineHeight * lines + 2 * edit->frameWidth() + 8);
    layout->addWidget(edit);
    BindEdit(id, field);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, id] { OnEditChanged(id); });
    return edit;
}

void CAMBoundPane::PushValues()
{
    CAltMethodInfo *record = GetRecord();
    if (!record)
        return;
    m_pushing = true;
    for (const auto &[id, field] : m_checks) {
        if (auto *box = qobject_cast<QAbstractButton *>(GetControl(id)))
            box->setChecked(field(*record) != 0);
    }
    for (const auto &[id, field] : m_edits) {
        if (auto *edit = qobject_cast<QPlainTextEdit *>(GetControl(id))) {
            LimitTyping(edit, MAX_TEXT);
            SetEditorText(edit, field(*record));
        }
    }
    m_pushing = false;
}

void CAMBoundPane::SetBoundText(int editId, const QString &text)
{
    const auto found = m_edits.find(editId);
    CAltMethodInfo *record = GetRecord();
    if (found == m_edits.end() || !record)
        return;
    // The field is written directly, since OnEditChanged ignores the change made below while
    // m_pushing is set.
    found->second(*record) = text;
    if (auto *edit = qobject_cast<QPlainTextEdit *>(GetControl(editId))) {
        m_pushing = true;
        SetEditorText(edit, text);
        m_pushing = false;
    }
}

void CAMBoundPane::UpdateControlStates() { }

AMIntField CAMBoundPane::GetCheckField(int checkId) const
{
    const auto found = m_checks.find(checkId);
    return found == m_checks.end() ? nullptr : found->second;
}

AMTextField CAMBoundPane::GetEditField(int editId) const
{
    const auto found = m_edits.find(editId);
    return found == m_edits.end() ? nullptr : found->second;
}

QPlainTextEdit *CAMBoundPane::FindEditOf(AMTextField field) const
{
    for (const auto &[id, bound] : m_edits) {
        // Accessors compare as function pointers: the same template with the same member and index
        // is the same function.
        if (bound == field)
            return qobject_cast<QPlainTextEdit *>(GetControl(id));
    }
    return nullptr;
}

void CAMBoundPane::OnCheckClicked(int checkId)
{
    const auto found = m_checks.find(checkId);
    auto *box = qobject_cast<QAbstractButton *>(GetControl(checkId));
    CAltMethodInfo *record = GetRecord();
    if (found == m_checks.end() || !box || !record)
        return;
    found->second(*record) = box->isChecked() ? 1 : 0;
    // The rules read the record, so they run after the new value is stored. They may disable the
    // controlled edit, which can still be cleared by the program.
    UpdateControlStates();
    const auto controlled = m_controlledEdits.find(checkId);
    if (!box->isChecked() && controlled != m_controlledEdits.end()) {
        // Emptying the edit empties its field through the edit's change.
        if (auto *edit = qobject_cast<QPlainTextEdit *>(GetControl(controlled->second)))
            edit->clear();
        // Stores the empty text even when the edit's widget was not found and no change signal
        // came.
        SetBoundText(controlled->second, QString());
    }
}

void CAMBoundPane::OnEditChanged(int editId)
{
    if (m_pushing)
        return;
    const auto found = m_edits.find(editId);
    auto *edit = qobject_cast<QPlainTextEdit *>(GetControl(editId));
    CAltMethodInfo *record = GetRecord();
    if (found != m_edits.end() && edit && record)
        found->second(*record) = EditorText(edit);
}
