/*
 * Undoes a forbidden edit after the fact, from a remembered text and caret. The three connections
 * share that state through last: two keep it current while the text is acceptable, and textEdited
 * restores it otherwise.
 */
#include "ui/FileNameTyping.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

bool HasForbiddenFileNameCharacter(const QString &text)
{
    static const QString forbidden = u"\\/:*?\"<>|"_s;
    for (const QChar c : text) {
        if (forbidden.contains(c))
            return true;
    }
    return false;
}

void RefuseFileNameCharacters(QLineEdit *edit, std::function<void(const QString &)> onEdited)
{
    struct SLast
    {
        QString text;
        int cursor = 0;
    };
    auto last = std::make_shared<SLast>(SLast{edit->text(), edit->cursorPosition()});
    // Typing ":" after "ab" moves the caret to 3, but the remembered 2 must survive for the
    // restore.
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit, last](int, int now) {
        if (!HasForbiddenFileNameCharacter(edit->text()))
            last->cursor = now;
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last](const QString &text) {
        // Text the program sets is the new starting point.
        if (!edit->isModified() && !HasForbiddenFileNameCharacter(text)) {
            last->text = text;
            last->cursor = edit->cursorPosition();
        }
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, last, onEdited](const QString &text) {
        if (HasForbiddenFileNameCharacter(text)) {
            // Copied first, because setText moves the caret and the handlers above then overwrite
            // last->cursor. setText also clears the modified flag, hence setModified.
            const int cursor = last->cursor;
            edit->setText(last->text);
            edit->setModified(true);
            edit->setCursorPosition(cursor);
            return;
        }
        last->text = text;
        if (onEdited)
            onEdited(text);
    });
}
