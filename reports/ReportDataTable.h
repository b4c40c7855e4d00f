#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "reports/ReportDataObject.h"

// The row builder of one report table. Construction clears the data object and adds the columns in
// order. A cell keeps the value of the previous row until it is set again (empty in the first row);
// a text longer than its column's maximum is cut to exactly that length, ending in "...". A maximum
// of 0 (or no list) leaves texts whole.
class CReportDataTable
{
public:
    CReportDataTable(CReportDataObject &object,
        const QString &tableName,
        const QStringList &columns,
        const QList<int> &maxLengths = {});

    void SetNumber(int column, double value);
    void SetText(int column, const QString &text);
    // The same by column name (asserts that the name is one of the table's).
    void SetNumber(const QString &column, double value) { SetNumber(Column(column), value); }
    void SetText(const QString &column, const QString &text) { SetText(Column(column), text); }
    // Sends the row to the data object.
    void AddRow();

    int Column(const QString &name) const;
    int GetRowsSent() const { return m_rowsSent; }

private:
    CReportDataObject &m_object;
    QStringList m_columns;
    QList<int> m_maxLengths;
    std::vector<CReportDataObject::ValueId> m_row;
    int m_rowsSent = 0;
};
