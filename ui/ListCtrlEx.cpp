/*
 * Restores a selection that a mouse click has cleared. Each handler notes the first selected row,
 * lets the base class process the click, then calls KeepSelection() with that row and the click's
 * height.
 */
#include "ui/ListCtrlEx.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

CListCtrlEx::CListCtrlEx(QWidget *parent)
    : CListCtrlOD(parent)
{
}

void CListCtrlEx::KeepSelection(int before, int y)
{
    if (GetSelectedCount() > 0)
        return;
    // The fixed x ignores where the click fell sideways, so a click right of the last column still
    // finds the row at its height.
    const QModelIndex under = indexAt(QPoint(15, y));
    const int row = under.isValid() ? under.row() : before;
    if (row < 0)
        return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrlEx::mousePressEvent(QMouseEvent *event)
{
    m_selectedBeforeClick = GetNextSelectedItem(-1);
    CListCtrlOD::mousePressEvent(event);
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        KeepSelection(m_selectedBeforeClick, event->position().toPoint().y());
}

// Uses the row noted on the press, since the selection may already have changed by now.
void CListCtrlEx::mouseReleaseEvent(QMouseEvent *event)
{
    CListCtrlOD::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        KeepSelection(m_selectedBeforeClick, event->position().toPoint().y());
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int before = GetNextSelectedItem(-1);
    CListCtrlOD::mouseDoubleClickEvent(event);
    KeepSelection(before, event->position().toPoint().y());
}
