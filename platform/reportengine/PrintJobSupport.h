#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class IReportTable;

// What the layout and the exports of a print job share.

// A cell as text: numbers without trailing zeros, empty for no value.
QString CellString(const QVariant &cell);
// The position of a column by name, -1 when the table has none.
int FindColumn(const IReportTable &table, const QString &name);
// Sets reason (when given) and returns false.
bool Fail(QString *reason, const QString &text);
// Writes bytes to path through a save file, so the old file stays until every byte is on disk;
// false with "path: reason".
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *reason);
