#pragma once

#include "ui/ListCtrlOD.h"

// The report list of most dialogs: a click on empty space never leaves the list without a selected
// row. It selects the row under the click's height, or else the row selected before; a list that had
// no selection keeps none.
class CListCtrlEx : public CListCtrlOD
{
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // After a click at y: when nothing is selected, select and focus the row at (15, y) or else before.
    void KeepSelection(int before, int y);

private:
    // The first row selected before the button went down; the view may clear the selection on release.
    int m_selectedBeforeClick = -1;
};
