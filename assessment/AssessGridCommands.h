#pragma once

class CAssessColumnRegistry;
class CAssessRowOps;
class CAssessmentGrid;
class CGridView;
class QAction;
class QWidget;

// Command numbers of the assessment grid's sorting, row and edit commands.
namespace AssessCommand {
constexpr int SORT_ASCENDING = 32939;
constexpr int SORT_DESCENDING = 32940;
constexpr int RESET_ORDER = 32952;
constexpr int COPY_ROW = 33217;
constexpr int PASTE_ROW = 33219;
constexpr int EDIT_COPY = 57634;
constexpr int EDIT_CUT = 57635;
constexpr int FIND = 57636;
constexpr int EDIT_PASTE = 57637;
constexpr int REPLACE = 57641;
constexpr int SELECT_ALL = 57642;
constexpr int UNDO = 57643;
constexpr int REDO = 57644;
constexpr int FIND_NEXT = 32924;
} // namespace AssessCommand

// The grid's side of the page's sorting, row and edit commands: whether each may run and running it
// on the grid, through the clipboard and the find and replace dialog. Undo, Redo, Cut, Copy, Paste,
// Paste Row and Select All belong to the grid only while the focus is in it (or in an editor of its
// cells); the page gives them to the focused control of a pane otherwise, so that they never change
// a row the user is not looking at.
class CAssessGridCommands
{
public:
    CAssessGridCommands(
        CGridView &view, CAssessmentGrid &assess, CAssessRowOps &rows, const CAssessColumnRegistry &registry);

    static bool IsGridCommand(int id);
    // Commands that go to the focused pane control while the focus is outside the grid.
    static bool FollowsFocus(int id);
    bool IsGridFocused() const;
    // A new grid: Find Next waits for the next Find.
    void OnGridBuilt() { m_findUsed = false; }

    bool CanRun(int id) const;
    // False for a command that is not the grid's; a disabled command does nothing.
    bool Run(int id, QWidget *dialogParent);

private:
    // The find and replace dialog over the grid; replace: with the replacement row and buttons.
    void RunFindDialog(bool replace, QWidget *parent);

    CGridView &m_view;
    CAssessmentGrid &m_assess;
    CAssessRowOps &m_rows;
    const CAssessColumnRegistry &m_registry;
    bool m_findUsed = false;
};
