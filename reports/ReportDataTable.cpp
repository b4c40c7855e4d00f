#include "reports/ReportDataTable.h"

#include "core/util/TextUtils.h"
#include "reports/ReportDataObject.h"

CReportDataTable::CReportDataTable(
    CReportDataObject &object, const QString &tableName, const QStringList &columns, const QList<int> &maxLengths)
    : m_object(object)
    , m_columns(columns)
    , m_maxLengths(maxLengths)
    , m_row(size_t(columns.size()), CReportDataObject::EMPTY)
{
    Q_ASSERT(maxLengths.isEmpty() || maxLengths.size() == columns.size());
    object.Clear();
    object.SetLabel(tableName);
    for (const QString &name : columns)
        object.AddColumn(name);
}

int CReportDataTable::Column(const QString &name) const
{
    const int column = int(m_columns.indexOf(name));
    Q_ASSERT(column >= 0);
    return column;
}

void CReportDataTable::SetNumber(int column, double value)
{
    if (column >= 0 && size_t(column) < m_row.size())
        m_row[size_t(column)] = m_object.AddNumber(value);
}

void CReportDataTable::SetText(int column, const QString &text)
{
    if (column < 0 || size_t(column) >= m_row.size())
        return;
    const int max = m_maxLengths.isEmpty() ? 0 : m_maxLengths[column];
    if (max > 0 && text.size() > max) {
        QString cut = text;
        m_row[size_t(column)] = m_object.AddText(TruncateWithEllipsis(cut, max, true));
    } else {
        m_row[size_t(column)] = m_object.AddText(text);
    }
}

void CReportDataTable::AddRow()
{
    m_object.AddRow(m_row);
    ++m_rowsSent;
}
