#include "reports/ReportDataObject.h"

using namespace Qt::Literals::StringLiterals;

void CReportDataObject::Clear()
{
    m_columns.clear();
    m_rows.clear();
}

void CReportDataObject::AddColumn(const QString &name)
{
    m_columns.append(name);
}

void CReportDataObject::AddRow(const QList<QVariant> &row)
{
    QList<QVariant> &added = m_rows.emplaceBack(row);
    if (added.size() < m_columns.size())
        added.resize(m_columns.size());
}

QString CReportDataObject::Dump() const
{
    QString text = m_label + u'\n' + m_columns.join(u" | "_s) + u'\n';
    for (const QList<QVariant> &row : m_rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant &cell : row) {
            if (!cell.isValid())
                cells.append(u"-"_s);
            else if (cell.typeId() == QMetaType::Double)
                cells.append(QString::number(cell.toDouble(), 'g', 12));
            else
                cells.append(cell.toString());
        }
        text += cells.join(u" | "_s) + u'\n';
    }
    return text;
}
