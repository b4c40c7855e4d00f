/*
 * Keeps a line edit in step with m_text, which holds the mask rules, the masked text and its
 * selection. While a mask is active, an editing event typically runs in three steps: TakeSelection
 * copies the edit's caret or selection into m_text, m_text applies the change, and Show writes
 * text and selection back. The order matters, because Show overwrites what the widget holds.
 * Without a mask the widget's own text counts, and events go to QLineEdit, except that
 * HandleNumberKey may first discard or replace a typed character.
 */
#include "ui/MaskedEdit.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CMaskedEdit::CMaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void CMaskedEdit::SetMask(const QString &mask)
{
    TakeSelection();
    m_text.SetMask(mask);
    // If the new mask leaves none active, Show returns at once and the edit keeps the text it has.
    Show();
}

void CMaskedEdit::SetText(const std::optional<QString> &text)
{
    // Without a mask, no value and an empty string both clear the edit; with one, m_text receives
    // the difference.
    if (!m_text.IsMaskActive()) {
        setText(text.value_or(QString()));
        return;
    }
    TakeSelection();
    m_text.SetText(text);
    Show();
}

void CMaskedEdit::SetInitialText(const QString &text)
{
    if (!text.isEmpty())
        SetText(text);
}

QString CMaskedEdit::GetMaskedText(int first, int count) const
{
    return m_text.GetMaskedText(first, count);
}

QString CMaskedEdit::GetText() const
{
    // Unmasked typing changes the widget alone, so m_text cannot answer for it then.
    return m_text.IsMaskActive() ? m_text.GetText() : text();
}

void CMaskedEdit::ClearInput()
{
    if (!m_text.IsMaskActive()) {
        // Without a mask this acts like the Delete key: the selection goes, or with none the
        // character right of the cursor.
        del();
        return;
    }
    m_text.ClearInput();
    Show();
}

void CMaskedEdit::FindEditablePos(int start, int end)
{
    m_text.FindEditablePos(start, end);
    Show();
}

void CMaskedEdit::SelectField(int pos)
{
    m_text.SelectField(pos);
    Show();
}

void CMaskedEdit::ReplaceSel(const QString &text)
{
    if (!m_text.IsMaskActive()) {
        insert(text);
        return;
    }
    TakeSelection();
    m_text.ReplaceSel(text);
    Show();
}

void CMaskedEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape, for example, is taken by neither handler, as its text is not printable; it goes on
    // to QLineEdit and from there can still reach a dialog.
    const bool handled = m_text.IsMaskActive() ? HandleMaskedKey(event) : HandleNumberKey(event);
    if (handled)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

// Returns true when the key is used up, even if it changed nothing, and false to hand it to
// QLineEdit.
bool CMaskedEdit::HandleMaskedKey(QKeyEvent *event)
{
    using Key = CMaskedText::Key;
    TakeSelection();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    std::optional<Key> key;
    switch (event->key()) {
    case Qt::Key_Backspace:
        key = Key::Backspace;
        break;
    case Qt::Key_Delete:
        key = Key::Delete;
        break;
    case Qt::Key_Home:
        key = Key::Home;
        break;
    case Qt::Key_End:
        key = Key::End;
        break;
    case Qt::Key_PageUp:
        key = Key::PageUp;
        break;
    case Qt::Key_PageDown:
        key = Key::PageDown;
        break;
    case Qt::Key_Left:
        key = Key::Left;
        break;
    case Qt::Key_Right:
        key = Key::Right;
        break;
    case Qt::Key_Up:
        key = Key::Up;
        break;
    case Qt::Key_Down:
        key = Key::Down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as it is let go; taken here, it never reaches a dialog's default button.
        m_enterDown = true;
        return true;
    default:
        break;
    }
    // A read-only code is still walked field by field, but nothing empties its positions.
    const bool writes = !isReadOnly();
    if (key && !writes && (*key == Key::Backspace || *key == Key::Delete))
        return true;
    if (key) {
        // A key that KeyDown turns down goes to QLineEdit, and the widget is left as it was.
        if (!m_text.KeyDown(*key, shift, ctrl))
            return false;
        Show();
        return true;
    }
    // Only typing writes: copy, cut and paste by their keys (Shift+Insert and Ctrl+Insert as well)
    // do nothing, as every other Ctrl key.
    const QString typed = event->text();
    // This test decides what is swallowed, the inner one what is written. A plain letter passes
    // both; Ctrl+V, or a letter in a read-only edit, passes just this one and so never reaches
    // QLineEdit, which would act on it outside the mask.
    if (ctrl || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste) || (!typed.isEmpty() && typed.at(0).isPrint())) {
        if (writes && !ctrl && typed.size() == 1 && typed.at(0).isPrint())
            m_text.TypeChar(typed.at(0));
        Show();
        return true;
    }
    return false;
}

void CMaskedEdit::keyReleaseEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_text.IsMaskActive() || !enter) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Holding Enter sends repeated presses and releases; skipping the repeats makes one long press
    // move on once, at the final release.
    if (event->isAutoRepeat() || !m_enterDown)
        return;
    m_enterDown = false;
    OnEnter();
}

void CMaskedEdit::OnEnter()
{
    TakeSelection();
    const bool last = m_text.Enter();
    Show();
    // With no other control to go to, the walk starts again at the first field.
    if (last && !FocusNextControl())
        SelectField(0);
}

// Returns true when the character is used up here, false when QLineEdit is to insert it.
bool CMaskedEdit::HandleNumberKey(QKeyEvent *event)
{
    const QString typed = event->text();
    if (m_text.GetSeparatorMode() != 1 && m_text.GetSeparatorMode() != 2)
        return false;
    if (typed.size() != 1 || !typed.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier))
        return false;
    // A character typed over a full selection replaces the whole text, so the classification has
    // to know of it. An empty edit has no selection and counts as false.
    const bool wholeSelected = hasSelectedText() && selectedText().size() == text().size();
    switch (m_text.ClassifyNumberChar(typed.at(0), text(), wholeSelected)) {
    case CMaskedText::NumberChar::Pass:
        return false;
    case CMaskedText::NumberChar::Discard:
        return true;
    case CMaskedText::NumberChar::StartWithZero:
        // The typed character is not inserted itself: the whole text becomes zero and separator,
        // for example "0." with the cursor at 2, ready for the decimals.
        setText(QStringLiteral("0") + m_text.GetDecimalSeparator());
        setCursorPosition(int(text().size()));
        return true;
    }
    return false;
}

void CMaskedEdit::focusInEvent(QFocusEvent *event)
{
    // QLineEdit goes first because it selects the whole text when focus comes by Tab; SelectField
    // then narrows that to the first field.
    QLineEdit::focusInEvent(event);
    if (m_text.IsMaskActive())
        SelectField(0);
}

void CMaskedEdit::focusOutEvent(QFocusEvent *event)
{
    // If focus leaves between press and release, a later release arriving here must not walk the
    // fields.
    m_enterDown = false;
    QLineEdit::focusOutEvent(event);
}

void CMaskedEdit::mousePressEvent(QMouseEvent *event)
{
    // Only the left button places the caret; the middle one would paste the window system's
    // selection past the mask.
    if (m_text.IsMaskActive() && event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // QLineEdit turns the mouse point into a cursor position, which PlaceClick then takes from
    // cursorPosition(). A Shift+click that leaves a selection is not adjusted.
    QLineEdit::mousePressEvent(event);
    if (m_text.IsMaskActive() && !hasSelectedText()) {
        m_text.PlaceClick(cursorPosition());
        Show();
    }
}

void CMaskedEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_text.IsMaskActive() && event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (!m_text.IsMaskActive() || !hasSelectedText())
        return;
    // A drag over a literal selects the field where it began.
    TakeSelection();
    const QList<CMaskElement> &elements = m_text.GetElements();
    // Runs backwards and stops short of the first position, which is not checked itself. With a
    // literal at 2, a drag from 1 to 4 looks at 3, then 2, and selects the field at 1.
    for (int pos = m_text.GetSelEnd() - 1; pos > m_text.GetSelStart(); --pos) {
        if (!elements.at(pos).input) {
            SelectField(m_text.GetSelStart());
            return;
        }
    }
}

void CMaskedEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The first press of the double click has already placed the cursor; QLineEdit's own word
    // selection is skipped.
    SelectField(cursorPosition());
}

void CMaskedEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The edit's menu would undo, cut and paste behind the mask's back; none opens, by mouse or key.
    if (m_text.IsMaskActive())
        event->accept();
    else
        QLineEdit::contextMenuEvent(event);
}

void CMaskedEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_text.IsMaskActive())
        event->ignore();
    else
        QLineEdit::dragEnterEvent(event);
}

void CMaskedEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_text.IsMaskActive())
        event->ignore();
    else
        QLineEdit::dragMoveEvent(event);
}

void CMaskedEdit::dropEvent(QDropEvent *event)
{
    if (m_text.IsMaskActive())
        event->ignore();
    else
        QLineEdit::dropEvent(event);
}

void CMaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Committed characters are typed; what is still being composed never reaches the fixed text.
    TakeSelection();
    // A read-only edit loops over an empty string, so the event is used up with nothing written.
    for (const QChar c : isReadOnly() ? QString() : event->commitString())
        m_text.TypeChar(c);
    Show();
    event->accept();
}

// A bare caret is passed as an empty range. For a selection just its bounds are kept, not the end
// the cursor was on.
void CMaskedEdit::TakeSelection()
{
    if (hasSelectedText())
        m_text.SetSelection(selectionStart(), selectionEnd());
    else
        m_text.SetSelection(cursorPosition(), cursorPosition());
}

void CMaskedEdit::Show()
{
    if (!m_text.IsMaskActive())
        return;
    // The text must be set before the selection, since setText moves the cursor to the end and
    // drops any selection. It is skipped when nothing changed.
    const QString display = m_text.GetDisplayText();
    if (text() != display)
        setText(display);
    // setSelection takes a length, not an end: 3 to 5 becomes start 3, length 2.
    const int start = m_text.GetSelStart(), end = m_text.GetSelEnd();
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

bool CMaskedEdit::FocusNextControl()
{
    QWidget *next = nextInFocusChain();
    // The focus chain is a ring, so the search ends back at this edit when no other control
    // qualifies. Hidden or disabled controls, those of other windows and those not reached by Tab
    // are passed over.
    while (next && next != this
        && (next->window() != window() || !next->isVisible() || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (!next || next == this)
        return false;
    // The Tab reason makes the next control react as if the user had tabbed into it; a line edit,
    // for instance, selects its text.
    next->setFocus(Qt::TabFocusReason);
    return true;
}
