#include "assessment/panes/RiskGridView.h"

#include <QHeaderView>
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
