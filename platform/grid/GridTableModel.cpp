#include "platform/grid/GridTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTextMeasure.h"

namespace {

QColor ToColor(GridColor color)
{
    return QColor(int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF));
}

// A cell role answered from a composed style; nothing when the style does not set it.
QVariant StyleRole(const SGridStyle &style, int role, int zoom)
{
    switch (role) {
    case Qt::BackgroundRole:
        return style.interior ? QVariant(QBrush(ToColor(*style.interior))) : QVariant();
    case Qt::ForegroundRole:
        return style.textColor ? QVariant(QBrush(ToColor(*style.textColor))) : QVariant();
    case Qt::FontRole:
        return GridCellFont(style, zoom);
    default:
        return QVariant();
    }
}

} // namespace

CGridTableModel::CGridTableModel(CGridCore &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
    RebuildRowMap();
    m_grid.SetViewObserver(this);
}

CGridTableModel::~CGridTableModel()
{
    if (m_hasGrid)
        m_grid.SetViewObserver(nullptr);
}

void CGridTableModel::RebuildRowMap()
{
    m_rows.clear();
    m_rows.reserve(size_t(m_grid.GetRowCount()));
    for (int row = 1; row <= m_grid.GetRowCount(); ++row) {
        if (!m_grid.IsRowHidden(row))
            m_rows.push_back(row);
    }
}

int CGridTableModel::GridRow(int modelRow) const
{
    return modelRow >= 0 && size_t(modelRow) < m_rows.size() ? m_rows[size_t(modelRow)] : -1;
}

int CGridTableModel::ModelRow(int gridRow) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), gridRow);
    return it != m_rows.end() && *it == gridRow ? int(it - m_rows.begin()) : -1;
}

QModelIndex CGridTableModel::IndexOfCell(int gridRow, int gridCol) const
{
    const int modelRow = ModelRow(gridRow);
    if (modelRow < 0 || gridCol < 1 || gridCol > m_grid.GetColCount())
        return QModelIndex();
    return index(modelRow, gridCol - 1);
}

int CGridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CGridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_hasGrid ? 0 : m_grid.GetColCount();
}

QString CGridTableModel::DisplayText(const CGridCore &grid, const SGridStyle &style)
{
    return ShownTextOfValue(grid.GetControlKind(style.GetControl()), style.GetValue(), style);
}

QVariant CGridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return QVariant();
    const int row = GridRow(index.row());
    const int col = index.column() + 1;
    if (role == Qt::EditRole)
        return m_grid.GetValue(row, col);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole
        && role != Qt::FontRole && role != Qt::CheckStateRole)
        return QVariant();
    const SGridStyle style = m_grid.GetComposedStyle(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(m_grid, style);
    case Qt::ToolTipRole:
        return style.tooltip ? QVariant(*style.tooltip) : QVariant();
    case Qt::CheckStateRole: {
        if (m_grid.GetControlKind(style.GetControl()) != GridControlKind::CheckBox)
            return QVariant();
        const bool checked = style.checked.value_or(style.GetValue() == u'1');
        return checked ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return StyleRole(style, role, m_grid.GetZoom());
    }
}

QVariant CGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole
        && role != Qt::FontRole)
        return QVariant();
    int row = 0;
    int col = 0;
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_grid.GetColCount())
            return QVariant();
        col = section + 1;
    } else {
        row = GridRow(section);
        if (row < 0)
            return QVariant();
    }
    const SGridStyle style = m_grid.GetComposedStyle(row, col);
    if (role == Qt::DisplayRole)
        return style.GetValue();
    if (role == Qt::ToolTipRole)
        return style.tooltip ? QVariant(*style.tooltip) : QVariant();
    return StyleRole(style, role, m_grid.GetZoom());
}

Qt::ItemFlags CGridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid.IsCellEditable(GridRow(index.row()), index.column() + 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void CGridTableModel::CellsChanged(const SGridRange &range)
{
    const int left = std::max(range.left, 1) - 1;
    const int right = std::min(range.right, m_grid.GetColCount()) - 1;
    if (range.top == 0 && left <= right)
        Q_EMIT headerDataChanged(Qt::Horizontal, left, right);
    if (range.left == 0 && !m_rows.empty())
        Q_EMIT headerDataChanged(Qt::Vertical, 0, int(m_rows.size()) - 1);
    const auto first = std::lower_bound(m_rows.begin(), m_rows.end(), range.top);
    const auto last = std::upper_bound(m_rows.begin(), m_rows.end(), range.bottom);
    if (first >= last || left > right)
        return;
    Q_EMIT dataChanged(index(int(first - m_rows.begin()), left), index(int(last - m_rows.begin()) - 1, right));
}

void CGridTableModel::Reset()
{
    beginResetModel();
    RebuildRowMap();
    endResetModel();
}

void CGridTableModel::SizesChanged()
{
    Q_EMIT GridSizesChanged();
}

void CGridTableModel::CurrentCellChanged(int row, int col, bool scrollIntoView)
{
    Q_EMIT GridCurrentCellChanged(row, col, scrollIntoView);
}

void CGridTableModel::SelectionChanged()
{
    Q_EMIT GridSelectionChanged();
}

void CGridTableModel::ScrollTo(int row, int col)
{
    Q_EMIT GridScrollRequested(row, col);
}

void CGridTableModel::TellBesideCell(int row, int col, const QString &title, const QString &text)
{
    Q_EMIT GridNoticeRequested(row, col, title, text);
}

void CGridTableModel::GridDestroyed()
{
    Q_EMIT GridGoing();
    m_grid.SetViewObserver(nullptr);
    beginResetModel();
    m_hasGrid = false;
    m_rows.clear();
    endResetModel();
}
