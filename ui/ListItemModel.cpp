/*
 * Stores the rows and columns of a flat list and presents them to Qt views as an item model.
 * Callers use the plain row and column methods, while views come in through index, data, setData
 * and headerData, which draw on the same two vectors. Structural changes are wrapped in the begin
 * and end calls of QAbstractItemModel so that attached views can adjust their selection and
 * indexes. Setters reject rows that do not exist, and getters answer them with a neutral value.
 */
#include "ui/ListItemModel.h"

#include <algorithm>

CListItemModel::CListItemModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

int CListItemModel::InsertColumn(int column, const QString &heading, int format, int width)
{
    // Any position is accepted: a negative one inserts in front, one past the end appends.
    column = std::clamp(column, 0, int(m_columns.size()));
    beginInsertColumns({}, column, column);
    m_columns.insert(m_columns.begin() + column, SColumn{heading, format, width});
    for (SRow &row : m_rows) {
        // A row may hold fewer texts than there are columns, and only those reaching the new
        // column need shifting. With texts A B, a column inserted at 1 gives A, empty, B; one
        // inserted at 2 changes nothing, since absent texts read as empty.
        if (column < row.texts.size())
            row.texts.insert(column, QString());
    }
    endInsertColumns();
    return column;
}

QString CListItemModel::GetColumnHeading(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].heading : QString();
}

void CListItemModel::SetColumnHeading(int column, const QString &heading)
{
    if (column < 0 || column >= int(m_columns.size()))
        return;
    m_columns[size_t(column)].heading = heading;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int CListItemModel::GetColumnFormat(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].format : LVCFMT_LEFT;
}

// The width given when the column was inserted; nothing in the model changes it later.
int CListItemModel::GetColumnWidth(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].width : 0;
}

int CListItemModel::InsertItem(int index, const QString &text, int image)
{
    index = std::clamp(index, 0, int(m_rows.size()));
    // The notice must carry the clamped index, as views shift their own row numbers by it.
    beginInsertRows({}, index, index);
    SRow row;
    row.texts.append(text);
    row.image = image;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
    return index;
}

bool CListItemModel::DeleteItem(int row)
{
    if (!IsRow(row))
        return false;
    // Announced before the erase, while views can still read the row that is going away.
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void CListItemModel::DeleteAllItems()
{
    // An already empty list skips the reset, which would make attached views discard their state
    // for nothing.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool CListItemModel::SetItemText(int row, int column, const QString &text)
{
    // Column 0 is valid even before any column is inserted, matching columnCount.
    if (!IsRow(row) || column < 0 || column >= std::max(1, int(m_columns.size())))
        return false;
    QStringList &texts = m_rows[size_t(row)].texts;
    // Texts are stored only as far as they were set: writing column 3 of a row with one text first
    // adds empty ones for 1, 2 and 3.
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

QString CListItemModel::GetItemText(int row, int column) const
{
    // value() returns an empty string for a column without stored text, so no column check is
    // needed.
    return IsRow(row) ? m_rows[size_t(row)].texts.value(column) : QString();
}

// Sends no change notice, unlike the setters for text and images.
bool CListItemModel::SetItemData(int row, quintptr data)
{
    if (!IsRow(row))
        return false;
    m_rows[size_t(row)].data = data;
    return true;
}

// The 0 for a missing row cannot be told from a stored 0.
quintptr CListItemModel::GetItemData(int row) const
{
    return IsRow(row) ? m_rows[size_t(row)].data : 0;
}

bool CListItemModel::SetItemImage(int row, int image)
{
    if (!IsRow(row))
        return false;
    m_rows[size_t(row)].image = image;
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed, {ImageRole});
    return true;
}

// The -1 for a missing row is also the value of a row inserted without an image.
int CListItemModel::GetItemImage(int row) const
{
    return IsRow(row) ? m_rows[size_t(row)].image : -1;
}

bool CListItemModel::SetStateImage(int row, int stateImage)
{
    if (!IsRow(row))
        return false;
    // An unchanged state sends no notice, which spares views a repaint.
    if (m_rows[size_t(row)].stateImage != stateImage) {
        m_rows[size_t(row)].stateImage = stateImage;
        const QModelIndex changed = index(row, 0);
        Q_EMIT dataChanged(changed, changed, {StateImageRole});
    }
    return true;
}

int CListItemModel::GetStateImage(int row) const
{
    return IsRow(row) ? m_rows[size_t(row)].stateImage : -1;
}

// The single notice spans the lowest to the highest row changed, including untouched rows between
// them. In a list of 10 rows, {7, 2, 40} sets rows 7 and 2, skips 40 and announces 2 to 7; with no
// existing row in the vector, nothing is sent.
void CListItemModel::SetStateImages(const std::vector<int> &rows, int stateImage)
{
    int first = INT_MAX;
    int last = -1;
    for (int row : rows) {
        if (!IsRow(row))
            continue;
        m_rows[size_t(row)].stateImage = stateImage;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, 0), {StateImageRole});
}

// Rows have no children, so a valid parent gives an invalid index, as does any position out of
// range.
QModelIndex CListItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || !IsRow(row) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex CListItemModel::parent(const QModelIndex &) const
{
    return {};
}

int CListItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// At least one column is reported so that the first text can be shown and indexed without any
// InsertColumn; GetColumnCount returns 0 in that case.
int CListItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(1, int(m_columns.size()));
}

QVariant CListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const SRow &row = m_rows[size_t(index.row())];
    switch (role) {
    // Both roles give the same text, so an editor opens with what the row shows.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.texts.value(index.column());
    case Qt::TextAlignmentRole: {
        const int format = GetColumnFormat(index.column());
        const Qt::Alignment horizontal = format == LVCFMT_RIGHT ? Qt::AlignRight
            : format == LVCFMT_CENTER                           ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case ImageRole:
        // Images belong to the row and are handed out for its first column only, whereas the
        // owner's number below is available from every column.
        return index.column() == 0 ? QVariant(row.image) : QVariant();
    case StateImageRole:
        return index.column() == 0 ? QVariant(row.stateImage) : QVariant();
    case ItemDataRole:
        return QVariant::fromValue(row.data);
    default:
        return {};
    }
}

bool CListItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits are taken here; images, states and row data have their own setters.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return SetItemText(index.row(), index.column(), value.toString());
}

QVariant CListItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return GetColumnHeading(section);
    if (role == Qt::TextAlignmentRole) {
        const int format = GetColumnFormat(section);
        const Qt::Alignment horizontal = format == LVCFMT_RIGHT ? Qt::AlignRight
            : format == LVCFMT_CENTER                           ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CListItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only the label in the first column can be edited, and only after SetEditable(true).
    if (m_editable && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}
