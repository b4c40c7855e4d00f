/*
 * Decides whether each sorting, row and edit command may run, and carries it out on the grid view,
 * its core or the row operations. Run checks CanRun itself, so the state of a menu or button need
 * not be current when a command arrives. The only state kept here is whether the find dialog has
 * been opened, which Find Next depends on.
 */
#include "assessment/AssessGridCommands.h"

#include <QApplication>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowOps.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "platform/grid/GridView.h"

CAssessGridCommands::CAssessGridCommands(
    CGridView &view, CAssessmentGrid &assess, CAssessRowOps &rows, const CAssessColumnRegistry &registry)
    : m_view(view)
    , m_assess(assess)
    , m_rows(rows)
    , m_registry(registry)
{
}

bool CAssessGridCommands::IsGridCommand(int id)
{
    using namespace AssessCommand;
    switch (id) {
    case SORT_ASCENDING:
    case SORT_DESCENDING:
    case RESET_ORDER:
    case COPY_ROW:
    case PASTE_ROW:
    case EDIT_CUT:
    case EDIT_COPY:
    case EDIT_PASTE:
    case SELECT_ALL:
    case FIND:
    case FIND_NEXT:
    case REPLACE:
    case UNDO:
    case REDO:
        return true;
    default:
        return false;
    }
}

// Copy Row is not listed: away from the grid it is not passed on, and CanRun simply refuses it.
bool CAssessGridCommands::FollowsFocus(int id)
{
    using namespace AssessCommand;
    return id == EDIT_CUT || id == EDIT_COPY || id == EDIT_PASTE || id == PASTE_ROW || id == UNDO || id == REDO
        || id == SELECT_ALL;
}

// A cell editor is a descendant of the view, so it counts as the grid. With no focused widget in
// the application the answer is false.
bool CAssessGridCommands::IsGridFocused() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == &m_view || m_view.isAncestorOf(focus));
}

bool CAssessGridCommands::CanRun(int id) const
{
    using namespace AssessCommand;
    CGridCore &grid = m_view.Grid();
    int row = -1;
    int col = -1;
    const bool hasCurrent = grid.GetCurrentCell(&row, &col);
    switch (id) {
    case SORT_ASCENDING:
    case SORT_DESCENDING:
        return hasCurrent;
    case RESET_ORDER:
        return !m_rows.IsDefaultOrder();
    case COPY_ROW:
        return IsGridFocused() && m_rows.CanCopyRow();
    case PASTE_ROW:
        return IsGridFocused() && m_rows.CanPasteRow();
    case EDIT_CUT:
        return !grid.GetSelectionOrCurrent().isEmpty() && m_rows.CanEditSelection();
    case EDIT_COPY:
        return !grid.GetSelectionOrCurrent().isEmpty();
    case EDIT_PASTE:
        return CGridView::FromClipboard().has_value() && m_rows.CanEditSelection();
    case SELECT_ALL:
    case FIND:
        return true;
    // Needs both an opened dialog and a search text, since the options live in the grid core and
    // not here.
    case FIND_NEXT:
        return m_findUsed && !grid.GetFindOptions().text.isEmpty();
    // Judged by the column of the current cell alone: it must be edited as text and not be
    // read-only. Without a current cell the id is 0 and the command is refused.
    case REPLACE: {
        const int columnId = hasCurrent ? m_assess.GetColumnIdAt(col) : 0;
        return hasCurrent && m_registry.GetEditKind(columnId) == AssessEditKind::TEXT
            && !m_registry.IsReadOnly(columnId);
    }
    case UNDO:
        return grid.CanUndo();
    case REDO:
        return grid.CanRedo();
    default:
        return false;
    }
}

bool CAssessGridCommands::Run(int id, QWidget *dialogParent)
{
    using namespace AssessCommand;
    if (!IsGridCommand(id))
        return false;
    // True means the command belongs to the grid, not that it did anything, so a caller does not
    // offer a disabled command elsewhere.
    if (!CanRun(id))
        return true;
    CGridCore &grid = m_view.Grid();
    switch (id) {
    case SORT_ASCENDING:
    case SORT_DESCENDING:
        m_rows.SortGrid(id == SORT_ASCENDING, true);
        break;
    case RESET_ORDER:
        m_rows.ResetToDefaultOrdering();
        break;
    case COPY_ROW:
        CGridView::PutOnClipboard(m_rows.CopyRow());
        break;
    case PASTE_ROW:
        // The clipboard is read again and tested again, because another program may have changed
        // it since CanRun looked.
        if (const auto clip = CGridView::FromClipboard())
            m_rows.PasteRow(*clip);
        break;
    case EDIT_CUT:
        m_view.Cut();
        break;
    case EDIT_COPY:
        m_view.Copy();
        break;
    case EDIT_PASTE:
        if (const auto clip = CGridView::FromClipboard())
            m_rows.Paste(*clip);
        break;
    case SELECT_ALL:
        grid.SelectAll();
        break;
    case FIND:
    case REPLACE:
        RunFindDialog(id == REPLACE, dialogParent);
        break;
    case FIND_NEXT:
        grid.FindNext();
        break;
    case UNDO:
        grid.Undo();
        break;
    case REDO:
        grid.Redo();
        break;
    default:
        break;
    }
    return true;
}

void CAssessGridCommands::RunFindDialog(bool replace, QWidget *parent)
{
    // Set before the dialog opens, for Replace as well as Find, and kept however the dialog is
    // closed.
    m_findUsed = true;
    CGridFindDlg dialog(m_view.Grid(), replace, parent);
    dialog.exec();
}
