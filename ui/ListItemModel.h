#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <vector>

// Column alignments of a report list.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// The rows of a report list: per row the texts of its columns, an image, a state image (the check box:
// 0 none, 1 unchecked, 2 unchecked pressed, 3 checked, 4 checked pressed) and a number the owner keeps
// with the row. Selection and focus live in the view.
class CListItemModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role : int
    {
        ImageRole = Qt::UserRole + 1,
        StateImageRole,
        ItemDataRole,
    };

    explicit CListItemModel(QObject *parent = nullptr);

    int InsertColumn(int column, const QString &heading, int format, int width);
    int GetColumnCount() const { return int(m_columns.size()); }
    QString GetColumnHeading(int column) const;
    void SetColumnHeading(int column, const QString &heading);
    int GetColumnFormat(int column) const;
    int GetColumnWidth(int column) const;

    // Inserts a row at index (clamped to the end); returns its index.
    int InsertItem(int index, const QString &text, int image = -1);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return int(m_rows.size()); }

    bool SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, quintptr data);
    quintptr GetItemData(int row) const;
    bool SetItemImage(int row, int image);
    int GetItemImage(int row) const;
    bool SetStateImage(int row, int stateImage);
    // -1 for a row that does not exist.
    int GetStateImage(int row) const;
    // Sets the state image of many rows at once (one change notice).
    void SetStateImages(const std::vector<int> &rows, int stateImage);
    void SetEditable(bool editable) { m_editable = editable; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct SColumn
    {
        QString heading;
        int format;
        int width;
    };
    struct SRow
    {
        QStringList texts;
        quintptr data = 0;
        int image = -1;
        int stateImage = 0;
    };

    bool IsRow(int row) const { return row >= 0 && row < int(m_rows.size()); }

    std::vector<SColumn> m_columns;
    std::vector<SRow> m_rows;
    bool m_editable = false;
};
