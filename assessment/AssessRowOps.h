#pragma once

#include <functional>
#include <optional>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "platform/grid/GridCore.h"

// How the rows of the assessment grid are reordered and moved through the clipboard, without any
// window: sorting by a column (the Item Id column by the rows' fill order), the way back to that
// order, Copy Row and Paste Row of a hazard's assessment columns, and which selections the edit
// commands may change.
class CAssessRowOps
{
public:
    CAssessRowOps(CGridCore &grid, CAssessmentGrid &assess, const CAssessColumnRegistry &registry);

    // Runs after every sort: the page applies its filter again, since the rows' values may have
    // changed since it was last applied.
    void SetAfterSortHandler(std::function<void()> handler) { m_afterSort = std::move(handler); }

    // The order a fill leaves: Item Id ascending.
    void ResetSortState();
    int GetSortColumnId() const { return m_sortColumnId; }
    bool IsSortAscending() const { return m_ascending; }
    bool IsDefaultOrder() const { return m_sortColumnId == AssessColumn::ITEM_ID && m_ascending; }

    // Sorts every row by the column at col (-1: the current column), without an undo step; with
    // keepCurrentRow the row that was current stays current (same column) and in view. Rows keep
    // whether they are hidden; then the after-sort handler runs.
    void SortGrid(bool ascending, bool keepCurrentRow, int col = -1);
    // Back to the fill order; with the Item Id column hidden, by the row headers.
    void ResetToDefaultOrdering();
    // A double click on a column header sorts by it, alternating with each click; false elsewhere.
    bool OnHeaderSort(int row, int col);

    // The row of the current cell has a hazard.
    bool CanCopyRow() const;
    // Copies the current row's assessment span; the current cell stays as it was.
    std::optional<CGridCore::SClipboardText> CopyRow();
    // The current row has a hazard and the last copy was one whole row's assessment span.
    bool CanPasteRow() const;
    // Writes a copied span into the current row; the current cell stays as it was.
    bool PasteRow(const CGridCore::SClipboardText &clip);

    // The selection (or the current cell) lies in data cells of hazard rows and in columns that
    // are not read-only.
    bool CanEditSelection() const;
    // A paste of the selection, then the rows it changed fitted to their texts again.
    bool Paste(const CGridCore::SClipboardText &clip);

private:
    // The grid positions of the Copy Row span; nothing when the grid lacks either end.
    std::optional<SGridRange> RowSpan(int row) const;
    bool RowHasHazard(int row) const;

    CGridCore &m_grid;
    CAssessmentGrid &m_assess;
    const CAssessColumnRegistry &m_registry;
    int m_sortColumnId = AssessColumn::ITEM_ID;
    bool m_ascending = true;
    std::function<void()> m_afterSort;
};
