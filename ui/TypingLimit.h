#pragma once

class QLineEdit;
class QPlainTextEdit;

// Limits what the user can type or paste into an edit to limit characters, without cutting a longer
// text the program puts there (QLineEdit::setMaxLength would cut it, and the dialog would then save
// the cut text as if the user had edited it). See LimitTypedText for the rule. A key that does not fit
// is refused untold; a paste (or drop, or input method text) that loses any character is told, and
// stays one edit that Undo takes back whole.
void LimitTyping(QLineEdit *edit, int limit);
void LimitTyping(QPlainTextEdit *edit, int limit);
