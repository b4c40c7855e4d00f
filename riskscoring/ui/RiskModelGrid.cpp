/*
 * Sets up a word-wrapped grid view without headers and refits it whenever its window changes size.
 * CommitEdit lets the owner finish a pending cell edit before it reads the cells.
 */
#include "riskscoring/ui/RiskModelGrid.h"

#include <QHeaderView>
#include <QResizeEvent>

#include "platform/grid/GridDelegate.h"

using namespace Qt::Literals::StringLiterals;

CRiskModelGrid::CRiskModelGrid(CGridCore &grid, QWidget *parent)
    : CGridView(grid, parent)
{
    setProperty("id", IDC_GRID);
    setObjectName(u"riskModelGrid"_s);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    grid.SetRightButtonActsAsLeft(true);
}

void CRiskModelGrid::CommitEdit()
{
    // The text must be committed before the editor is closed, since closing alone would drop it.
    if (QWidget *editor = Delegate().GetActiveEditor(); editor && state() == QAbstractItemView::EditingState) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CRiskModelGrid::resizeEvent(QResizeEvent *event)
{
    CGridView::resizeEvent(event);
    // The owner sets the column widths first; ApplySizes then works with the new widths.
    if (m_widthChanged)
        m_widthChanged(viewport()->width());
    ApplySizes();
}
