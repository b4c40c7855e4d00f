#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/grid/GridCore.h"
#include "platform/grid/GridListener.h"

// An owner that records what the grid reports.
struct SCellReport
{
    QVariant value;
    int col;
    int row;
    bool readFromCell;
};

class CRecordingListener : public IGridListener
{
public:
    void OnCellChanged(const QVariant &value, int col, int row, bool readFromCell) override
    {
        reports.append({value, col, row, readFromCell});
    }
    void OnCurrentCellMoved(int row, int col) override { moves.append({row, col}); }
    void GetSortKey(int row, int col, QString &key) override
    {
        if (sortKey)
            sortKey(row, col, key);
    }
    bool OnRowsRemoved(int fromRow, int toRow) override
    {
        removed.append({fromRow, toRow});
        return true;
    }
    void OnInputRefused(int row, int col, GridInputRefusal reason, int limit, const QString &characters) override
    {
        refusals.append({row, col, reason, limit, characters});
    }

    QList<SCellReport> reports;
    QList<QPair<int, int>> moves;
    QList<QPair<int, int>> removed;
    struct SRefusal
    {
        int row;
        int col;
        GridInputRefusal reason;
        int limit;
        QString characters;
    };
    QList<SRefusal> refusals;
    std::function<void(int, int, QString &)> sortKey;
};

constexpr int kEditControl = 195;
constexpr int kListControl = 170;
constexpr int kDateControl = 973;

// A grid of rows x cols whose data cells are edit cells, with the kit controls registered.
inline void MakeEditGrid(CGridCore &grid, int rows, int cols)
{
    grid.RegisterControl(kEditControl, GridControlKind::Edit);
    grid.RegisterControl(kListControl, GridControlKind::DropDownList);
    grid.RegisterControl(kDateControl, GridControlKind::Date);
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    SGridStyle edit;
    edit.control = kEditControl;
    for (int col = 1; col <= cols; ++col)
        grid.SetColumnStyle(col, edit);
}

// The values of one column, rows 1 to the row count.
inline QStringList ColumnValues(const CGridCore &grid, int col)
{
    QStringList values;
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        values.append(grid.GetValue(row, col));
    return values;
}
