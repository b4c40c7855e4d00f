#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One table of report data as the report engine reads it: named columns and rows of cells, each cell
// a number (double), a text (QString) or empty. Templates read the tables by position and the columns
// by name; the label only names the table in dumps and messages.
class CReportDataObject
{
public:
    void Clear();
    void AddColumn(const QString &name);
    // Takes one row; a row shorter than the columns is padded with empty cells.
    void AddRow(const QList<QVariant> &row);

    void SetLabel(const QString &label) { m_label = label; }
    const QString &GetLabel() const { return m_label; }
    int GetColumnCount() const { return int(m_columns.size()); }
    const QStringList &GetColumns() const { return m_columns; }
    // Position of the named column, -1 when absent.
    int FindColumn(const QString &name) const { return int(m_columns.indexOf(name)); }
    int GetRowCount() const { return int(m_rows.size()); }
    const QList<QVariant> &GetRow(int row) const { return m_rows[row]; }
    const QVariant &GetCell(int row, int column) const { return m_rows[row][column]; }

    // The table as text: the label, the column names, then one line per row with the cells separated
    // by " | " (numbers as "%g", texts as they are, empty cells as "-").
    QString Dump() const;

private:
    QString m_label;
    QStringList m_columns;
    QList<QList<QVariant>> m_rows;
};
