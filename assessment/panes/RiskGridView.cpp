#include "assessment/panes/RiskGridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>

#include "platform/grid/GridCore.h"

CRiskGridView::CRiskGridView(CGridCore &grid, int id, const QString &name, QWidget *parent)
    : CGridView(grid, parent)
{
    setProperty("id", id);
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Moving to a cell chooses its level: Tab leaves the grid for the pane's other controls instead.
    setTabKeyNavigation(false);
    setWordWrap(true);
}

void CRiskGridView::Park()
{
    Grid().SetCurrentCell(0, 0, 0, false);
}

void CRiskGridView::resizeEvent(QResizeEvent *event)
{
    CGridView::resizeEvent(event);
    if (m_fit)
        m_fit(viewport()->width(), viewport()->height());
    ApplySizes();
}

void CRiskGridView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    int row = 0;
    int col = 0;
    if (arrow && (!Grid().GetCurrentCell(&row, &col) || (row == 0 && col == 0))) {
        const auto [entryRow, entryCol] = EntryCell();
        Grid().SetCurrentCell(entryRow, entryCol);
        event->accept();
        return;
    }
    CGridView::keyPressEvent(event);
}

std::pair<int, int> CRiskGridView::EntryCell() const
{
    // The marked level of the first column that has one: the keys go on from the level the hazard has,
    // which moving there chooses again and so leaves as it is.
    const CGridCore &grid = Grid();
    for (int col = 1; col <= grid.GetColCount(); ++col) {
        for (int row = 2; row <= grid.GetRowCount(); ++row) {
            if (grid.GetCellStyle(row, col).checked.value_or(false))
                return {row, col};
        }
    }
    return {2, 1};
}
