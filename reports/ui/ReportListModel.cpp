/*
 * Serves a table of reports from a plain list of ids, asking the catalog for texts and favourite
 * marks at every request instead of storing them. SetIds() replaces all rows in a model reset,
 * while RefreshRow() makes views ask again for a single row. The catalog is held by reference and
 * has to outlive the model.
 */
#include "reports/ui/ReportListModel.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include "core/services/StringTable.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportListRules.h"
#include "reports/ReportRequest.h"
#include "ui/ImageListManager.h"

namespace {

// String ids of the headings, indexed by column: their order has to match the COLUMN_ constants,
// and their number is the column count.
constexpr unsigned kHeaderIds[] = {261, 262, 998, 263};

} // namespace

CReportListModel::CReportListModel(const CReportCatalog &catalog, bool analysisOpen, QObject *parent)
    : QAbstractTableModel(parent)
    , m_catalog(catalog)
    , m_analysisOpen(analysisOpen)
{
}

void CReportListModel::SetIds(const QList<int> &ids)
{
    beginResetModel();
    m_ids = ids;
    endResetModel();
}

void CReportListModel::RefreshRow(int row)
{
    // No roles are named, which tells views that all of them may have changed, the star and its
    // accessible text included.
    if (row >= 0 && row < m_ids.size())
        Q_EMIT dataChanged(index(row, 0), index(row, COLUMN_DESCRIPTION));
}

int CReportListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no row has children, so a valid parent yields 0.
    return parent.isValid() ? 0 : int(m_ids.size());
}

int CReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kHeaderIds));
}

QVariant CReportListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const int id = m_ids[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        QString text;
        if (index.column() == COLUMN_NAME)
            m_catalog.GetName(id, text);
        else if (index.column() == COLUMN_TYPE)
            m_catalog.GetCategoryName(id, text);
        else if (index.column() == COLUMN_DESCRIPTION)
            m_catalog.GetDescription(id, text);
        // The favourite column sets no text and ends here too, showing nothing beside its icon.
        if (text.isEmpty())
            return {};
        return text;
    }
    case Qt::DecorationRole:
        if (index.column() == COLUMN_NAME)
            return QIcon::fromTheme(QStringLiteral("x-office-document"));
        if (index.column() == COLUMN_FAVORITE && m_catalog.IsFavorite(id))
            return ThemeIcon(QStringLiteral("starred"));
        return {};
    case Qt::AccessibleTextRole:
        // The star is only a picture, so assistive tools get the column's heading as its text.
        if (index.column() == COLUMN_FAVORITE)
            return m_catalog.IsFavorite(id) ? LoadResString(kHeaderIds[COLUMN_FAVORITE]) : QString();
        return {};
    case Qt::ForegroundRole:
        // Only the colour changes: flags() is not overridden, so a grey row can still be selected.
        if (!IsReportAvailable(id, m_analysisOpen))
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::UserRole:
        return id;
    default:
        return {};
    }
}

QVariant CReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(std::size(kHeaderIds)))
        return {};
    return LoadResString(kHeaderIds[section]);
}
