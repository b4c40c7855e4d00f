#pragma once

class QWidget;

// The Edit menu's commands as a text control takes them.
enum class TextEditCommand
{
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll
};

// The widget that edits the text of the focused control when that control edits text (a line edit, a
// text edit, the edit of an editable combo box or of a spin box) and lies inside window; null
// otherwise.
QWidget *FocusedTextControl(const QWidget &window);
// Whether control, one FocusedTextControl() gives, would do something for the command now: an edit to
// undo or redo, selected text to cut or copy (never from a password), a writable field for a paste,
// text to select. A field with an input mask takes none of them.
bool CanRunTextCommand(const QWidget *control, TextEditCommand command);
// Runs the command on control, as its own keys would; nothing when it cannot run.
void RunTextCommand(QWidget *control, TextEditCommand command);

// Ctrl+Y redoes in every text field, as the desktop's own redo key (Ctrl+Shift+Z) does, and never
// reaches a shortcut of the window around the field. The cut keys do nothing in a password field,
// which would delete what it may not copy. Installed once for the whole application; later calls do
// nothing.
void EnableRedoKeyInTextFields();
