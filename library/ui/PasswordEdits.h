#pragma once

#include <QString>

class QWidget;
class QLineEdit;

// A password field as the lock dialogs show it: a masked edit and a plain one at the same place, of
// which the "&Mask password" box shows one. Passwords stay inside these edits and the dialog's result;
// nothing logs them.

// At most this many characters.
constexpr int MAX_PASSWORD_LENGTH = 30;

// An edit of the pair; masked shows dots.
QLineEdit *CreatePasswordEdit(QWidget *parent, int id, bool masked);
// Compared as the library keeps them: without regard to case.
bool PasswordsMatch(const QString &a, const QString &b);
