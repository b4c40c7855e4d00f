#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class IReportTable;

// What the layout, the row splitting and the exports of a print job share.

// Room between a cell's border and its text, in points.
constexpr double CELL_PADDING = 2;
// A form line's share of the width for the title; the cell takes the rest.
constexpr double FORM_TITLE_SHARE = 0.55;

// A cell as text: numbers without trailing zeros, empty for no value.
QString CellString(const QVariant &cell);
// The position of a column by name, -1 when the table has none.
int FindColumn(const IReportTable &table, const QString &name);
// Sets reason (when given) and returns false.
bool Fail(QString *reason, const QString &text);
// Writes bytes to path through a save file, so the old file stays until every byte is on disk;
// false with "path: reason".
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *reason);
