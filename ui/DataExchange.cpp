/*
 * Copies values between variables and dialog controls, with one function per kind of control
 * serving both directions. The CDataExchange object carries the direction, the last prepared
 * control and the failure flag through a sequence of calls. After a failure the remaining calls
 * return at once, leaving their values and controls untouched. A range or length check must
 * directly follow the exchange of its own control, because a failure puts the focus on the control
 * prepared last.
 */
#include "ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/EditorText.h"
#include "ui/UiHelpers.h"

namespace {

constexpr unsigned IDS_PARSE_INT = 61712;
constexpr unsigned IDS_PARSE_STRING_SIZE = 61715;
constexpr unsigned IDS_PARSE_INT_RANGE = 61716;

} // namespace

CDataExchange::CDataExchange(QWidget *dialog, bool saveAndValidate)
    : m_dialog(dialog)
    , m_saveAndValidate(saveAndValidate)
{
}

QWidget *CDataExchange::PrepareCtrl(int id)
{
    // A missing id also replaces the remembered control, so a later failure does not focus an
    // unrelated one.
    m_lastControl = FindControlById(m_dialog, id);
    return m_lastControl;
}

void CDataExchange::Fail(unsigned stringId, const QStringList &args)
{
    // Only the first failure is shown.
    if (m_failed)
        return;
    m_failed = true;
    PromptMessage(stringId, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, args);
    if (m_lastControl) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        // The text is selected so that typing replaces the rejected entry.
        if (auto *edit = qobject_cast<QLineEdit *>(m_lastControl))
            edit->selectAll();
    }
}

void DDX_Text(CDataExchange &dx, int id, QString &value)
{
    if (dx.HasFailed())
        return;
    // When the control is missing or of another kind, value keeps what it had.
    QWidget *control = dx.PrepareCtrl(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (dx.IsSaving())
            value = edit->text();
        else
            edit->setText(value);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
        if (dx.IsSaving())
            value = EditorText(text);
        else
            SetEditorText(text, value);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        if (dx.IsSaving()) {
            value = label->text();
        } else {
            // Keeps text that looks like markup from being rendered as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setText(value);
        }
    }
}

void DDX_Text(CDataExchange &dx, int id, int &value)
{
    if (dx.HasFailed())
        return;
    auto *edit = qobject_cast<QLineEdit *>(dx.PrepareCtrl(id));
    if (!edit)
        return;
    if (!dx.IsSaving()) {
        edit->setText(QString::number(value));
        return;
    }
    bool ok = false;
    // Surrounding blanks are accepted; empty text and numbers too large for an int fail, and value
    // then stays unchanged.
    const int parsed = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        dx.Fail(IDS_PARSE_INT);
        return;
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange &dx, int value, int minimum, int maximum)
{
    if (dx.HasFailed() || !dx.IsSaving())
        return;
    // Both limits are allowed values. The value is already stored by now; failing does not undo
    // that.
    if (value < minimum || value > maximum)
        dx.Fail(IDS_PARSE_INT_RANGE, {QString::number(minimum), QString::number(maximum)});
}

void DDV_MaxChars(CDataExchange &dx, const QString &value, int maximum)
{
    if (dx.HasFailed() || !dx.IsSaving())
        return;
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    if (value.size() > maximum)
        dx.Fail(IDS_PARSE_STRING_SIZE, {QString::number(maximum)});
}

void DDX_Check(CDataExchange &dx, int id, int &value)
{
    if (dx.HasFailed())
        return;
    auto *box = qobject_cast<QCheckBox *>(dx.PrepareCtrl(id));
    if (!box)
        return;
    if (dx.IsSaving()) {
        value = int(box->checkState()) == Qt::PartiallyChecked ? 2 : (box->isChecked() ? 1 : 0);
        return;
    }
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        // Any value other than 0 and 2 shows as checked.
        box->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    }
}

void DDX_Radio(CDataExchange &dx, int id, int &value)
{
    if (dx.HasFailed())
        return;
    // Makes the first button of the group the one a following check would focus.
    dx.PrepareCtrl(id);
    int index = 0;
    if (dx.IsSaving())
        value = -1;
    // Walks the ids upwards until one is missing or is not a radio button, so a gap ends the
    // group. With buttons 100 to 102 and 101 checked, the saved value is 1.
    for (auto *radio = qobject_cast<QRadioButton *>(FindControlById(dx.GetDialog(), id)); radio;
         radio = qobject_cast<QRadioButton *>(FindControlById(dx.GetDialog(), id + ++index))) {
        if (dx.IsSaving()) {
            if (radio->isChecked())
                value = index;
        } else {
            radio->setChecked(index == value);
        }
    }
}

void DDX_CBIndex(CDataExchange &dx, int id, int &value)
{
    if (dx.HasFailed())
        return;
    auto *combo = qobject_cast<QComboBox *>(dx.PrepareCtrl(id));
    if (!combo)
        return;
    if (dx.IsSaving())
        value = combo->currentIndex();
    else
        combo->setCurrentIndex(value);
}

void DDX_CBString(CDataExchange &dx, int id, QString &value)
{
    if (dx.HasFailed())
        return;
    auto *combo = qobject_cast<QComboBox *>(dx.PrepareCtrl(id));
    if (!combo)
        return;
    if (dx.IsSaving()) {
        value = combo->currentText();
        return;
    }
    // Matches the whole text, ignoring case. If nothing matches and the combo is not editable, its
    // selection stays as it was.
    const int found = combo->findText(value, Qt::MatchFixedString);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (combo->isEditable())
        combo->setEditText(value);
}
