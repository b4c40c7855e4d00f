#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "platform/grid/GridListener.h"

class CGridCore;

// The grid core as a table model: data cells only (the headers are header data), and visible rows
// only, so that hiding rows costs the model one reset instead of a call per row in the view.
// Columns stay whole; the view hides hidden columns.
class CGridTableModel final : public QAbstractTableModel, public IGridViewObserver
{
    Q_OBJECT

public:
    explicit CGridTableModel(CGridCore &grid, QObject *parent = nullptr);
    ~CGridTableModel() override;

    CGridCore &Grid() const { return m_grid; }
    // Grid row of a model row and back; -1 for none (a hidden row has no model row).
    int GridRow(int modelRow) const;
    int ModelRow(int gridRow) const;
    QModelIndex IndexOfCell(int gridRow, int gridCol) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The text a cell shows: a list cell its entry, a date cell its date, others their value.
    static QString DisplayText(const CGridCore &grid, const SGridStyle &style);

    // IGridViewObserver
    void CellsChanged(const SGridRange &range) override;
    void Reset() override;
    void SizesChanged() override;
    void CurrentCellChanged(int row, int col, bool scrollIntoView) override;
    void SelectionChanged() override;
    void ScrollTo(int row, int col) override;
    void TellBesideCell(int row, int col, const QString &title, const QString &text) override;
    void GridDestroyed() override;
    // False once the grid is gone: the view then shows nothing and touches nothing.
    bool HasGrid() const { return m_hasGrid; }

Q_SIGNALS:
    // Emitted from the grid's destruction, while it can still be asked to end an edit.
    void GridGoing();
    void GridSizesChanged();
    void GridCurrentCellChanged(int row, int col, bool scrollIntoView);
    void GridSelectionChanged();
    void GridScrollRequested(int row, int col);
    void GridNoticeRequested(int row, int col, const QString &title, const QString &text);

private:
    void RebuildRowMap();

    CGridCore &m_grid;
    bool m_hasGrid = true;
    std::vector<int> m_rows; // grid rows of the model rows, ascending
};
