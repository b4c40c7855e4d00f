#pragma once

#include <QObject>

class CGridView;
class CSheetPage;
class QPoint;

// The assessment grid's context menu: the filter, sort, find, edit, row and locate commands of the
// page, on a data cell, by a right click or the context-menu key (Shift+F10 too). Each entry is
// enabled by the page's own rules and runs as the same command of the main window's menus would.
class CGridContextMenu final : public QObject
{
public:
    CGridContextMenu(CGridView &view, CSheetPage &page);

    // A right click at (x, y) of the view's viewport on cell (row, col): a cell outside the selection
    // becomes current first, so that the commands act on the cell clicked. Headers get no menu.
    void OnRightClick(int row, int col, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The menu at globalPos; the chosen command goes to the page.
    void Show(const QPoint &globalPos);
    // The context-menu key: the menu drops from the current cell.
    void ShowAtCurrentCell();

    CGridView &m_view;
    CSheetPage &m_page;
};
