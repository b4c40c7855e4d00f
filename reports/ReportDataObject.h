#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>
#include <vector>

#include "reports/BlockList.h"

// One value of report data: empty, a number or a text.
using ReportCell = std::variant<std::monostate, double, QString>;

// One table of report data as the report engine reads it: named columns and rows of cells, each cell
// a number (double), a text (QString) or empty. Templates read the tables by position and the columns
// by name; the label only names the table in dumps and messages.
//
// Most columns of a long table repeat a few values (ids, level names, colours), so a row holds the ids
// of its values, and a value that recurs is kept once for the cells that hold it: a large table takes
// a fraction of the memory, and filling it stays about as cheap per row as the table grows.
class CReportDataObject
{
public:
    using ValueId = quint32;
    // The value of an empty cell.
    static constexpr ValueId EMPTY = 0;

    CReportDataObject();

    void Clear();
    // Columns come before the first row.
    void AddColumn(const QString &name);
    // The id of a value for the cells of this table. A number, or a text, that a recent call kept is
    // not kept again: texts count as the same when they are one string (the same characters in
    // memory), as the copies of a text are.
    ValueId AddNumber(double value);
    ValueId AddText(const QString &text);
    // Takes one row of value ids, an id per column; cells beyond the row's end are empty.
    void AddRow(const std::vector<ValueId> &row);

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
    // Where a recent value was kept: a text by its characters and length, a number by its bits.
    struct STextSlot
    {
        const QChar *chars = nullptr;
        qsizetype size = 0;
        ValueId id = EMPTY;
    };
    struct SNumberSlot
    {
        quint64 bits = 0;
        ValueId id = EMPTY;
    };

    ValueId Keep(const ReportCell &value);
    const ReportCell &CellAt(int row, int column) const;

    QString m_label;
    QStringList m_columns;
    CBlockList<ReportCell, 2048> m_values;
    // The value ids of the cells, row after row.
    CBlockList<ValueId, 16384> m_cells;
    int m_rowCount = 0;
    // One value per slot, by a hash of its key: a value whose slot another took is simply kept again.
    // The slots grow with the values kept, so a short table stays cheap and a long one still finds most
    // of its repeats.
    std::vector<STextSlot> m_textSlots;
    std::vector<SNumberSlot> m_numberSlots;
};
