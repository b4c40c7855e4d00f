#pragma once

#include <QAbstractTableModel>

class CCompareView;

// The compare view as a two-column table: the tag column and the text column, each row in the colours
// of its state, with fixed-pitch text and tabs expanded. Changes to the view are made through Update,
// so that the table is told of them.
class CCompareTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CCompareTableModel(CCompareView *view, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The width a column needs, in characters.
    qint64 GetColumnWidth(int column) const;

    // Runs change on the view and shows its result; returns what change returns.
    template <typename Change>
    auto Update(Change change)
    {
        beginResetModel();
        struct SEnd
        {
            CCompareTableModel *model;
            ~SEnd() { model->endResetModel(); }
        } end{this};
        return change(*m_view);
    }

private:
    CCompareView *m_view;
};
