#include "reports/ReportDataObject.h"

#include <algorithm>
#include <cstddef>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int BLOCK_ROWS = 64;

} // namespace

void CReportDataObject::Clear()
{
    m_columns.clear();
    m_blocks.clear();
    m_rowCount = 0;
}

void CReportDataObject::AddColumn(const QString &name)
{
    Q_ASSERT(m_rowCount == 0);
    m_columns.append(name);
}

void CReportDataObject::AddRow(const std::vector<ReportCell> &row)
{
    const size_t columns = size_t(m_columns.size());
    if (m_rowCount % BLOCK_ROWS == 0)
        m_blocks.emplace_back().reserve(BLOCK_ROWS * columns);
    std::vector<ReportCell> &block = m_blocks.back();
    const size_t given = std::min(columns, row.size());
    block.insert(block.end(), row.begin(), row.begin() + std::ptrdiff_t(given));
    block.resize(block.size() + columns - given);
    ++m_rowCount;
}

const ReportCell &CReportDataObject::CellAt(int row, int column) const
{
    const size_t at = size_t(row % BLOCK_ROWS) * size_t(m_columns.size()) + size_t(column);
    return m_blocks[size_t(row / BLOCK_ROWS)][at];
}

QVariant CReportDataObject::GetCell(int row, int column) const
{
    const ReportCell &cell = CellAt(row, column);
    if (const double *number = std::get_if<double>(&cell))
        return QVariant(*number);
    if (const QString *text = std::get_if<QString>(&cell))
        return QVariant(*text);
    return QVariant();
}

QString CReportDataObject::Dump() const
{
    QString text = m_label + u'\n' + m_columns.join(u" | "_s) + u'\n';
    QStringList cells;
    for (int row = 0; row < m_rowCount; ++row) {
        cells.clear();
        for (int column = 0; column < GetColumnCount(); ++column) {
            const ReportCell &cell = CellAt(row, column);
            if (const double *number = std::get_if<double>(&cell))
                cells.append(QString::number(*number, 'g', 12));
            else if (const QString *string = std::get_if<QString>(&cell))
                cells.append(*string);
            else
                cells.append(u"-"_s);
        }
        text += cells.join(u" | "_s) + u'\n';
    }
    return text;
}
