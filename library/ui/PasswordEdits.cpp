/*
 * Makes the edits of the lock dialogs, masked or plain with the same length limit, and compares
 * two entries without regard to case.
 */
#include "library/ui/PasswordEdits.h"

#include <QLineEdit>

#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

QLineEdit *CreatePasswordEdit(QWidget *parent, int id, bool masked)
{
    auto *edit = new QLineEdit(parent);
    SetControlId(edit, id);
    LimitTyping(edit, MAX_PASSWORD_LENGTH);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    // Room for the longest password the field takes.
    edit->setMinimumWidth(CharsWidth(edit, MAX_PASSWORD_LENGTH));
    return edit;
}

bool PasswordsMatch(const QString &a, const QString &b)
{
    // "Abc" and "aBC" match, and so do two empty strings.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
