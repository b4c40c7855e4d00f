/*
 * Opens grid cells for editing from the keyboard by filtering the view's key events. The filter
 * sees a key before the view does; a key it handles opens the current cell through the view's own
 * edit call, and the rest go on to the view. While a cell is in user edit, the filter stands
 * aside.
 */
#include "assessment/GridKeyboard.h"

#include <QComboBox>
#include <QKeyEvent>

#include "platform/grid/GridCore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"

CGridKeyboard::CGridKeyboard(CGridView &view)
    : QObject(&view)
    , m_view(view)
{
    // Tab leaves the grid for the page's other controls, as in any window; the arrows move the cell.
    m_view.setTabKeyNavigation(false);
    m_view.installEventFilter(this);
}

bool CGridKeyboard::eventFilter(QObject *object, QEvent *event)
{
    if (object == &m_view && event->type() == QEvent::KeyPress && !m_view.Grid().IsInUserEdit())
        return OnKey(*static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(object, event);
}

bool CGridKeyboard::OnKey(QKeyEvent &key)
{
    CGridCore &grid = m_view.Grid();
    int row = -1;
    int col = -1;
    grid.GetCurrentCell(&row, &col);
    if (row < 1 || col < 1 || !grid.IsCellEditable(row, col))
        return false;
    const GridControlKind kind = grid.GetControlKind(grid.GetComposedStyle(row, col).GetControl());
    const bool list = kind == GridControlKind::DropDownList;
    const bool text =
        kind == GridControlKind::Edit || kind == GridControlKind::EditButton || kind == GridControlKind::Date;
    // Keypad arrows carry KeypadModifier, which would make the exact comparison with AltModifier
    // fail.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool altDown = (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) && modifiers == Qt::AltModifier;
    const bool f2 = key.key() == Qt::Key_F2 && modifiers == Qt::NoModifier;
    // F2 serves list and text cells, Alt with an up or down arrow only lists.
    if (!(f2 && (list || text)) && !(altDown && list))
        return false;

    const QModelIndex index = m_view.Model().IndexOfCell(row, col);
    if (!index.isValid())
        return false;
    m_view.edit(index);
    QWidget *editor = m_view.Delegate().GetActiveEditor();
    // The key counts as handled even when no editor opened, so the view does not act on it as
    // well.
    if (!editor)
        return true;
    if (altDown) {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->showPopup();
    }
    return true;
}
