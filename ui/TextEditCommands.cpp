#include "ui/TextEditCommands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "ui/MaskedEdit.h"

namespace {

bool ClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

bool CanRun(const QLineEdit &edit, TextEditCommand command)
{
    const bool writable = !edit.isReadOnly();
    const bool copyable = edit.hasSelectedText() && edit.echoMode() == QLineEdit::Normal;
    switch (command) {
    case TextEditCommand::Undo:
        return writable && edit.isUndoAvailable();
    case TextEditCommand::Redo:
        return writable && edit.isRedoAvailable();
    case TextEditCommand::Cut:
        return writable && copyable;
    case TextEditCommand::Copy:
        return copyable;
    case TextEditCommand::Paste:
        return writable && ClipboardHasText();
    case TextEditCommand::SelectAll:
        return !edit.text().isEmpty();
    }
    return false;
}

// QTextEdit and QPlainTextEdit: the same slots and document, without a common base that has them.
template <class Edit>
bool CanRunDocumentEdit(const Edit &edit, TextEditCommand command)
{
    const bool writable = !edit.isReadOnly();
    const bool selected = edit.textCursor().hasSelection();
    switch (command) {
    case TextEditCommand::Undo:
        return writable && edit.document()->isUndoAvailable();
    case TextEditCommand::Redo:
        return writable && edit.document()->isRedoAvailable();
    case TextEditCommand::Cut:
        return writable && selected;
    case TextEditCommand::Copy:
        return selected;
    case TextEditCommand::Paste:
        return writable && edit.canPaste();
    case TextEditCommand::SelectAll:
        return !edit.document()->isEmpty();
    }
    return false;
}

template <class Edit>
void Run(Edit &edit, TextEditCommand command)
{
    switch (command) {
    case TextEditCommand::Undo:
        edit.undo();
        break;
    case TextEditCommand::Redo:
        edit.redo();
        break;
    case TextEditCommand::Cut:
        edit.cut();
        break;
    case TextEditCommand::Copy:
        edit.copy();
        break;
    case TextEditCommand::Paste:
        edit.paste();
        break;
    case TextEditCommand::SelectAll:
        edit.selectAll();
        break;
    }
}

// The widget that holds the text of a focused control: the edit inside a combo box or spin box.
QWidget *TextOf(QWidget *focus)
{
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(focus))
        return focus->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool IsCtrlY(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Y && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsPasswordCut(QWidget *focus, const QKeyEvent &key)
{
    const auto *line = qobject_cast<const QLineEdit *>(TextOf(focus));
    return line && line->echoMode() != QLineEdit::Normal && key.matches(QKeySequence::Cut);
}

// The desktop's redo key other than Ctrl+Y.
QKeyCombination PlatformRedoKey()
{
    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (keys.count() == 1 && keys != QKeySequence(Qt::CTRL | Qt::Key_Y))
            return keys[0];
    }
    return Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
}

class CRedoKey final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The key reaches the focused control first, then its parents: it is answered once, there.
        QWidget *focus = QApplication::focusWidget();
        if (watched != focus)
            return false;
        if (IsPasswordCut(focus, *key)) {
            // A password field cannot copy its text, so its cut would only delete it; nor may the
            // window's Cut take the key.
            key->accept();
            return true;
        }
        if (!IsCtrlY(*key) || key->matches(QKeySequence::Redo) || !TextOf(focus))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The field takes the key: the window's Redo never runs on something the user does not see.
            key->accept();
            return true;
        }
        // The field's own redo key, so that the field and whatever watches its keys see a redo.
        const QKeyCombination redo = PlatformRedoKey();
        QKeyEvent press(QEvent::KeyPress, redo.key(), redo.keyboardModifiers());
        QCoreApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, redo.key(), redo.keyboardModifiers());
        QCoreApplication::sendEvent(focus, &release);
        return true;
    }
};

} // namespace

QWidget *FocusedTextControl(const QWidget &window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != &window && !window.isAncestorOf(focus)))
        return nullptr;
    return TextOf(focus);
}

bool CanRunTextCommand(const QWidget *control, TextEditCommand command)
{
    if (!control || !control->isEnabled())
        return false;
    // A masked field takes typing only: its keys do nothing for these commands, nor does the menu.
    if (const auto *masked = qobject_cast<const CMaskedEdit *>(control); masked && masked->IsMaskActive())
        return false;
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return CanRun(*line, command);
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return CanRunDocumentEdit(*text, command);
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return CanRunDocumentEdit(*plain, command);
    return false;
}

void RunTextCommand(QWidget *control, TextEditCommand command)
{
    if (!CanRunTextCommand(control, command))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(control))
        Run(*line, command);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        Run(*text, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        Run(*plain, command);
}

void EnableRedoKeyInTextFields()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new CRedoKey(qApp);
    qApp->installEventFilter(installed);
}
