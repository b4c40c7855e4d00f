/*
 * Serves report cells from rows held in memory. QList::value answers an index out of range with a
 * default-constructed value, so a row shorter than the columns reads as invalid QVariants at its
 * end.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include "platform/reportengine/ReportTable.h"

// A report table of the rows given.
class CTestTable final : public IReportTable
{
public:
    CTestTable(QStringList columns, QList<QList<QVariant>> rows)
        : m_columns(std::move(columns))
        , m_rows(std::move(rows))
    {
    }
    int ColumnCount() const override { return int(m_columns.size()); }
    QString ColumnName(int column) const override { return m_columns.value(column); }
    int RowCount() const override { return int(m_rows.size()); }
    QVariant Cell(int row, int column) const override { return m_rows.value(row).value(column); }

private:
    QStringList m_columns;
    QList<QList<QVariant>> m_rows;
};
