/*
 * Makes three kinds of edit read-only; setReadOnly belongs to each class rather than to QWidget,
 * so each has its own overload and only the look is shared.
 */
#include "ui/ReadOnlyLook.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

void ShowAsReadOnly(QWidget *edit)
{
    QPalette palette = edit->palette();
    // Each colour group takes its own window colour, so a disabled edit matches too.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    edit->setPalette(palette);
    edit->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

void SetReadOnlyLook(QLineEdit *edit)
{
    edit->setReadOnly(true);
    ShowAsReadOnly(edit);
}

void SetReadOnlyLook(QPlainTextEdit *edit)
{
    edit->setReadOnly(true);
    ShowAsReadOnly(edit);
}

void SetReadOnlyLook(QTextEdit *edit)
{
    edit->setReadOnly(true);
    ShowAsReadOnly(edit);
}
