#include "assessment/AssessRowOps.h"

CAssessRowOps::CAssessRowOps(CGridCore &grid, CAssessmentGrid &assess, const CAssessColumnRegistry &registry)
    : m_grid(grid)
    , m_assess(assess)
    , m_registry(registry)
{
}

void CAssessRowOps::ResetSortState()
{
    m_sortColumnId = AssessColumn::ITEM_ID;
    m_ascending = true;
}

void CAssessRowOps::SortGrid(bool ascending, bool keepCurrentRow, int col)
{
    int currentRow = -1;
    int currentCol = -1;
    const bool hasCurrent = m_grid.GetCurrentCell(&currentRow, &currentCol);
    if (col < 0)
        col = hasCurrent ? currentCol : -1;
    if (col < 0 || col > m_grid.GetColCount())
        return;
    const AssessRowRecord *current = hasCurrent ? m_assess.GetRowRecord(currentRow) : nullptr;
    const int rememberedNumber = current ? current->rowNumber : 0;

    const bool recording = m_grid.SetUndoRecording(false);
    const bool locked = m_grid.LockUpdate(true);
    m_sortColumnId = m_assess.GetColumnIdAt(col);
    m_ascending = ascending;
    m_grid.SortRows(col, ascending);
    m_grid.FitRowHeights();
    m_grid.LockUpdate(locked);
    if (keepCurrentRow && rememberedNumber > 0) {
        for (int row = 1; row <= m_grid.GetRowCount(); ++row) {
            const AssessRowRecord *record = m_assess.GetRowRecord(row);
            if (record && record->rowNumber == rememberedNumber) {
                m_grid.SetCurrentCell(row, currentCol, 0, true);
                m_grid.ScrollCellInView(row, currentCol);
                break;
            }
        }
    }
    if (m_afterSort)
        m_afterSort();
    m_grid.SetUndoRecording(recording);
}

void CAssessRowOps::ResetToDefaultOrdering()
{
    const int col = m_assess.FindColumn(AssessColumn::ITEM_ID);
    SortGrid(true, true, col > 0 ? col : 0);
}

bool CAssessRowOps::OnHeaderSort(int row, int col)
{
    if (row != 0 || col <= 0 || col > m_grid.GetColCount())
        return false;
    const CGridCore::SSortRecord last = m_grid.GetLastSort();
    SortGrid(!(last.col == col && last.ascending), true, col);
    return true;
}

bool CAssessRowOps::RowHasHazard(int row) const
{
    const AssessRowRecord *record = row > 0 ? m_assess.GetRowRecord(row) : nullptr;
    return record && record->hazard;
}

std::optional<SGridRange> CAssessRowOps::RowSpan(int row) const
{
    const int first = m_assess.FindColumn(AssessColumn::INITIAL_FACTOR_1);
    const int last = m_assess.FindColumn(AssessColumn::HYPERLINK);
    if (first <= 0 || last < first)
        return std::nullopt;
    return SGridRange{row, first, row, last};
}

bool CAssessRowOps::CanCopyRow() const
{
    int row = -1;
    int col = -1;
    return m_grid.GetCurrentCell(&row, &col) && RowHasHazard(row) && RowSpan(row);
}

std::optional<CGridCore::SClipboardText> CAssessRowOps::CopyRow()
{
    int row = -1;
    int col = -1;
    if (!m_grid.GetCurrentCell(&row, &col) || !RowHasHazard(row))
        return std::nullopt;
    const std::optional<SGridRange> span = RowSpan(row);
    if (!span)
        return std::nullopt;
    m_grid.ClearSelection();
    m_grid.SelectRange(*span);
    std::optional<CGridCore::SClipboardText> copied = m_grid.Copy();
    m_grid.ClearSelection();
    m_grid.SetCurrentCell(row, col);
    return copied;
}

bool CAssessRowOps::CanPasteRow() const
{
    int row = -1;
    int col = -1;
    if (!m_grid.GetCurrentCell(&row, &col) || !RowHasHazard(row))
        return false;
    const std::optional<SGridRange> copied = m_grid.GetCopiedRange();
    const std::optional<SGridRange> span = RowSpan(row);
    // A grid built with other columns since the copy no longer matches its span.
    return copied && span && copied->RowCount() == 1 && copied->left == span->left && copied->right == span->right;
}

bool CAssessRowOps::PasteRow(const CGridCore::SClipboardText &clip)
{
    if (!CanPasteRow())
        return false;
    int row = -1;
    int col = -1;
    m_grid.GetCurrentCell(&row, &col);
    const std::optional<SGridRange> span = RowSpan(row);
    // Painting is not locked around the paste: cells and heights changed under one lock reach the
    // view as a reset of every row, which a large grid pays for.
    m_grid.ClearSelection();
    m_grid.SetCurrentCell(row, span->left, 0, false);
    const bool pasted = m_grid.Paste(clip);
    m_grid.FitRowHeights(row, row);
    m_grid.SetCurrentCell(row, col);
    return pasted;
}

bool CAssessRowOps::CanEditSelection() const
{
    const QList<SGridRange> ranges = m_grid.GetSelectionOrCurrent();
    if (ranges.isEmpty())
        return false;
    for (const SGridRange &range : ranges) {
        if (range.top <= 0 || range.left <= 0)
            return false;
        for (int col = range.left; col <= range.right; ++col) {
            if (m_registry.IsReadOnly(m_assess.GetColumnIdAt(col)))
                return false;
        }
        for (int row = range.top; row <= range.bottom; ++row) {
            if (!RowHasHazard(row))
                return false;
        }
    }
    return true;
}

bool CAssessRowOps::Paste(const CGridCore::SClipboardText &clip)
{
    if (!CanEditSelection())
        return false;
    const QList<SGridRange> ranges = m_grid.GetSelectedRanges();
    const bool pasted = m_grid.Paste(clip);
    if (ranges.isEmpty()) {
        m_grid.FitRowHeights();
        return pasted;
    }
    for (const SGridRange &range : ranges)
        m_grid.FitRowHeights(range.top, range.bottom);
    return pasted;
}
