#pragma once

class QLabel;
class QWidget;

// Widths measured in the widget's own font, so that a window sized by them grows with a larger font
// instead of keeping a pixel size chosen for one font.

// The line length of a dialog's paragraph, and the width of a field for a name, in average characters.
constexpr int PARAGRAPH_CHARS = 65;
constexpr int NAME_CHARS = 50;

// The width of chars average characters of the widget's font.
int CharsWidth(const QWidget *widget, int chars);

// A wrapping label asks for lines of about chars average characters: without it, a paragraph's
// width is whatever the label's guess gives, and its window may come out tall and narrow.
void SetLineLength(QLabel *label, int chars);
