#pragma once

#include <QString>

class QPlainTextEdit;

// A multi-line editor shows every line break as "\n" and gives it back so: a text stored with CR LF
// would come back changed although nobody typed. The editor filled by SetEditorText gives back, through
// EditorText, the very text it was given until the user changes it, and then the changed text with the
// line breaks of the text it was given (the rule is EditedText in ui/core/EditedText.h).
void SetEditorText(QPlainTextEdit *edit, const QString &text);
// The text to store for edit; the editor's plain text for an editor never filled by SetEditorText.
QString EditorText(const QPlainTextEdit *edit);
