#pragma once

#include <QString>
#include <QVariant>

// One table of data as the report engine reads it: named columns and rows of cells (numbers as
// doubles, texts, or empty). The engine never changes a table; the caller keeps it alive while the
// job that holds it is used.
class IReportTable
{
public:
    virtual ~IReportTable() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual int RowCount() const = 0;
    virtual QVariant Cell(int row, int column) const = 0;
};
