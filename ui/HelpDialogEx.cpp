#include "ui/HelpDialogEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsEditField(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
        || qobject_cast<const QTextEdit *>(object);
}

} // namespace

CHelpDialogEx::CHelpDialogEx(unsigned templateId, QWidget *parent)
    : CHelpDialog(templateId, parent)
{
    // A pane is a child window of its page, not a window of its own.
    setWindowFlags(Qt::Widget);
}

bool CHelpDialogEx::event(QEvent *event)
{
    // The main window's Delete shortcut must not take the key from an edit field of the pane.
    if (event->type() == QEvent::ShortcutOverride && IsEditField(QApplication::focusWidget())) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return CHelpDialog::event(event);
}

void CHelpDialogEx::keyPressEvent(QKeyEvent *event)
{
    // Escape and Return belong to the page and the main window, not to the pane as a dialog.
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}
