#pragma once

#include <QStringList>

// The text with each tab replaced by the spaces up to the next multiple of tabWidth.
QString ExpandTabs(const QString &text, int tabWidth);

// The lines a text takes in a fixed-pitch font of columns characters a line: each tab advances to the
// next multiple of tabWidth, a line breaks after the last space that fits, and a word longer than a
// line breaks inside it (never between the two halves of a surrogate pair). An empty text is one
// empty line.
QStringList WrapFixedPitch(const QString &text, int columns, int tabWidth);
