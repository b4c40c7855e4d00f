#pragma once

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Makes an edit read-only and shows it so: the window colour behind the text, as the style draws a
// field the user cannot change, and no stop for Tab, while a click still selects the text for copying.
void SetReadOnlyLook(QLineEdit *edit);
void SetReadOnlyLook(QPlainTextEdit *edit);
void SetReadOnlyLook(QTextEdit *edit);
