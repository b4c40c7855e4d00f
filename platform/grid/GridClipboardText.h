#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cells as clipboard text: tabs between cells, CR LF between rows.

// Joins rows of cells. A cell holding a tab, a CR, a LF or a leading quote is quoted (in '"', an
// inner '"' doubled), so that the grid's own paste gives each cell back whole.
QString JoinClipboardCells(const QList<QStringList> &rows);
// Undoes JoinClipboardCells, every line a row (a final line break ends an empty last cell); a
// malformed quote is taken as plain text.
QList<QStringList> SplitQuotedClipboardText(const QString &text);
// Text from other programs: split by tabs and lines, no quoting; one final line break is dropped.
QList<QStringList> SplitPlainClipboardText(const QString &text);
// The text up to its first NUL, as the clipboard's text formats end there.
QString ClipboardTextBeforeNul(const QString &text);
