#include "ui/MaskedEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

CMaskedEdit::CMaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void CMaskedEdit::SetMask(const QString &mask)
{
    TakeSelection();
    m_text.SetMask(mask);
    Show();
}

void CMaskedEdit::SetText(const std::optional<QString> &text)
{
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
    return m_text.IsMaskActive() ? m_text.GetText() : text();
}

void CMaskedEdit::ClearInput()
{
    if (!m_text.IsMaskActive()) {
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
    const bool handled = m_text.IsMaskActive() ? HandleMaskedKey(event) : HandleNumberKey(event);
    if (handled)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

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
        // Enter stays in the edit while fields remain, so a dialog's default button waits.
        if (m_text.Enter()) {
            Show();
            if (!FocusNextControl())
                SelectField(0);
        } else {
            Show();
        }
        return true;
    default:
        if (event->matches(QKeySequence::Paste)) {
            PasteThroughMask(QGuiApplication::clipboard()->text());
            return true;
        }
        break;
    }
    if (key) {
        if (!m_text.KeyDown(*key, shift, ctrl))
            return false;
        Show();
        return true;
    }
    const QString typed = event->text();
    if (ctrl || (!typed.isEmpty() && typed.at(0).isPrint())) {
        // Typed characters overwrite; Ctrl keys (copy, cut, paste, undo) would change the fixed text.
        if (!ctrl && typed.size() == 1)
            m_text.TypeChar(typed.at(0));
        Show();
        return true;
    }
    return false;
}

bool CMaskedEdit::HandleNumberKey(QKeyEvent *event)
{
    const QString typed = event->text();
    if (m_text.GetSeparatorMode() != 1 && m_text.GetSeparatorMode() != 2)
        return false;
    if (typed.size() != 1 || !typed.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier))
        return false;
    const bool wholeSelected = hasSelectedText() && selectedText().size() == text().size();
    switch (m_text.ClassifyNumberChar(typed.at(0), text(), wholeSelected)) {
    case CMaskedText::NumberChar::Pass:
        return false;
    case CMaskedText::NumberChar::Discard:
        return true;
    case CMaskedText::NumberChar::StartWithZero:
        setText(QStringLiteral("0") + m_text.GetDecimalSeparator());
        setCursorPosition(int(text().size()));
        return true;
    }
    return false;
}

void CMaskedEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_text.IsMaskActive())
        SelectField(0);
}

void CMaskedEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_text.IsMaskActive() && event->button() == Qt::LeftButton && !hasSelectedText())
        FindEditablePos(cursorPosition(), cursorPosition());
}

void CMaskedEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the window system's selection, which the line edit would put into the text
    // past the mask: it goes through the mask as every other paste does.
    if (m_text.IsMaskActive() && event->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!isReadOnly() && clipboard->supportsSelection())
            PasteThroughMask(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (!m_text.IsMaskActive() || event->button() != Qt::LeftButton || !hasSelectedText())
        return;
    // A drag over a literal selects the field where it began.
    TakeSelection();
    const QList<CMaskElement> &elements = m_text.GetElements();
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
    SelectField(cursorPosition());
}

void CMaskedEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The edit's own menu would undo, cut and delete behind the mask's back: only copying, pasting
    // through the mask and selecting are offered, with the captions every other edit's menu shows.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto caption = [](const char *text) { return QCoreApplication::translate("QLineEdit", text); };
    QAction *copy = menu->addAction(caption("&Copy"), this, &QLineEdit::copy);
    copy->setObjectName(u"edit-copy"_s);
    copy->setEnabled(hasSelectedText());
    QAction *paste =
        menu->addAction(caption("&Paste"), this, [this] { PasteThroughMask(QGuiApplication::clipboard()->text()); });
    paste->setObjectName(u"edit-paste"_s);
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    menu->addAction(caption("Select All"), this, &QLineEdit::selectAll)->setObjectName(u"select-all"_s);
    menu->popup(event->globalPos());
}

void CMaskedEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::dragEnterEvent(event);
        return;
    }
    dragMoveEvent(event);
}

void CMaskedEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    // Always a copy: the mask may keep none of the text, and a move would take it from its source.
    if (event->mimeData()->hasText()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMaskedEdit::dropEvent(QDropEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const int pos = cursorPositionAt(event->position().toPoint());
    m_text.FindEditablePos(pos, pos);
    m_text.Paste(event->mimeData()->text());
    Show();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_text.IsMaskActive()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text counts; what is still being composed never reaches the fixed text.
    if (!event->commitString().isEmpty())
        PasteThroughMask(event->commitString());
    event->accept();
}

void CMaskedEdit::PasteThroughMask(const QString &text)
{
    TakeSelection();
    m_text.Paste(text);
    Show();
}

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
    const QString display = m_text.GetDisplayText();
    if (text() != display)
        setText(display);
    const int start = m_text.GetSelStart(), end = m_text.GetSelEnd();
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

bool CMaskedEdit::FocusNextControl()
{
    QWidget *next = nextInFocusChain();
    while (next && next != this
        && (next->window() != window() || !next->isVisible() || !next->isEnabled()
            || !(next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (!next || next == this)
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}
