#include "ui/TypingLimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "core/services/Prompt.h"
#include "ui/core/TypingLimit.h"

namespace {

constexpr unsigned IDS_PASTE_CUT_TO_FIELD = 61717;

// A paste that lost characters is told, or the user would never learn that part of what they pasted
// is missing. Told once the edit has settled, not from inside its change signal.
void TellPasteCut(QWidget *edit, int limit)
{
    QTimer::singleShot(0, edit, [limit, edit = QPointer<QWidget>(edit)] {
        PromptMessage(
            IDS_PASTE_CUT_TO_FIELD, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {QString::number(limit)});
        if (edit)
            edit->setFocus(Qt::OtherFocusReason);
    });
}

// A key that types one character; one that does not fit is refused as a full edit refuses it, untold.
// With Ctrl it is a shortcut (Ctrl+V pastes), whatever text it carries.
bool IsTypingKey(const QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier)
        return false;
    const QList<uint> typed = event->text().toUcs4();
    return typed.size() == 1 && QChar::isPrint(typed.first());
}

// Watches one edit. A text the program sets is taken as it is: QLineEdit::setText clears the modified
// flag, and QPlainTextEdit::setPlainText the undo history, while every change the user makes sets them.
class CTypingLimiter final : public QObject
{
public:
    CTypingLimiter(QLineEdit *edit, int limit)
        : QObject(edit)
        , m_limit(limit)
        , m_previous(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnLineChanged(edit); });
        edit->installEventFilter(this);
    }

    CTypingLimiter(QPlainTextEdit *edit, int limit)
        : QObject(edit)
        , m_limit(limit)
        , m_previous(edit->toPlainText())
    {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { OnPlainChanged(edit); });
        // The mouse, drops and the context menu reach the viewport.
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
    }

protected:
    // Follows where the next change comes from: a typing key, or anything else (a paste by key, button
    // or menu, a drop, an input method), whose every lost character is told.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_typing = IsTypingKey(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::InputMethod:
            m_typing = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void OnLineChanged(QLineEdit *edit)
    {
        if (m_fixing)
            return;
        if (edit->isModified()) {
            const STypedText kept = LimitTypedText(m_previous, edit->text(), m_limit, edit->cursorPosition());
            if (kept.text != edit->text()) {
                if (!m_typing)
                    TellPasteCut(edit, m_limit);
                m_fixing = true;
                edit->setText(kept.text);
                edit->setModified(true);
                edit->setCursorPosition(kept.cursor);
                m_fixing = false;
            }
        }
        m_previous = edit->text();
    }

    void OnPlainChanged(QPlainTextEdit *edit)
    {
        if (m_fixing)
            return;
        const QString now = edit->toPlainText();
        if (edit->document()->isUndoAvailable()) {
            const STypedText kept = LimitTypedText(m_previous, now, m_limit, edit->textCursor().position());
            if (kept.text != now) {
                if (!m_typing)
                    TellPasteCut(edit, m_limit);
                // Removes the cut-off part with a cursor, so that the user's change stays one undo step.
                m_fixing = true;
                QTextCursor cursor(edit->document());
                cursor.setPosition(kept.cursor);
                cursor.setPosition(kept.cursor + int(now.size() - kept.text.size()), QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                edit->setTextCursor(cursor);
                m_fixing = false;
            }
        }
        m_previous = edit->toPlainText();
    }

    int m_limit;
    QString m_previous;
    bool m_fixing = false;
    bool m_typing = false;
};

} // namespace

void LimitTyping(QLineEdit *edit, int limit)
{
    new CTypingLimiter(edit, limit);
}

void LimitTyping(QPlainTextEdit *edit, int limit)
{
    new CTypingLimiter(edit, limit);
}
