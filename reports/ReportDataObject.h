#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>
#include <vector>

// One cell of report data: empty, a number or a text.
using ReportCell = std::variant<std::monostate, double, QString>;

// One table of report data as the report engine reads it: named columns and rows of cells, each cell
// a number (double), a text (QString) or empty. Templates read the tables by position and the columns
// by name; the label only names the table in dumps and messages.
class CReportDataObject
{
public:
    void Clear();
    // Columns come before the first row.
    void AddColumn(const QString &name);
    // Takes one row, a cell per column; cells beyond the row's end are empty.
    void AddRow(const std::vector<ReportCell> &row);

    void SetLabel(const QString &label) { m_label = label; }
    const QString &GetLabel() const { return m_label; }
    int GetColumnCount() const { return int(m_columns.size()); }
    const QStringList &GetColumns() const { return m_columns; }
    // Position of the named column, -1 when absent.
    int FindColumn(const QString &name) const { return int(m_columns.indexOf(name)); }
    int GetRowCount() const { return m_rowCount; }
    // The cell as the engine reads it: invalid when empty, else a double or a QString.
    QVariant GetCell(int row, int column) const;

    // The table as text: the label, the column names, then one line per row with the cells separated
    // by " | " (numbers as "%g", texts as they are, empty cells as "-").
    QString Dump() const;

private:
    const ReportCell &CellAt(int row, int column) const;

    QString m_label;
    QStringList m_columns;
    // The cells row after row, in blocks of BLOCK_ROWS rows, each block allocated whole when its first
    // row comes: a large table costs one allocation per block rather than one per row, and rows never
    // move as the table grows.
    std::vector<std::vector<ReportCell>> m_blocks;
    int m_rowCount = 0;
};
