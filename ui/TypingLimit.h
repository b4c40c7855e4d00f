#pragma once

#include "ui/core/TypingLimit.h"

class QLineEdit;
class QPlainTextEdit;

// Limits what the user can type or paste into an edit to limit characters, without cutting a longer
// text the program puts there (QLineEdit::setMaxLength would cut it, and the dialog would then save
// the cut text as if the user had edited it). See LimitTypedText for the rule. A key that does not fit
// is refused untold; a paste (or drop, or input method text) that loses any character is told, and
// stays one edit that Undo takes back whole. A field whose text is saved in the code page (the default)
// also keeps out every typed or pasted character the code page cannot hold, and tells it at once,
// naming the characters. Everything is told beside the field (TellTypingRefusal), never in a window that
// would take the keys typed after it. An edit has one rule: the last call sets it.
void LimitTyping(QLineEdit *edit, int limit, ETypedCharacters characters = ETypedCharacters::CodePage);
void LimitTyping(QPlainTextEdit *edit, int limit, ETypedCharacters characters = ETypedCharacters::CodePage);

// The same for a field without a length limit whose text is saved in the code page.
void KeepToCodePage(QLineEdit *edit);
void KeepToCodePage(QPlainTextEdit *edit);
