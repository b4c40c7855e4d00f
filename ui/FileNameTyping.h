#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// Whether text holds a character a file name cannot: \ / : * ? " < > |
bool HasForbiddenFileNameCharacter(const QString &text);

// Makes edit refuse those characters as they are typed: an edit that brings one in is taken back, the
// text as it was and the caret where it stood before. After every edit that stays, onEdited gets the
// new text.
void RefuseFileNameCharacters(QLineEdit *edit, std::function<void(const QString &)> onEdited);
