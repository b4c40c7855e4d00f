/*
 * Walks the checked cells of a grid column by column, top to bottom, and passes each non-empty
 * text to a check function. Whole-grid and selection checks both come down to ranges, and ranges
 * to single cells; a cancel travels back up as false. The counts add up over the walker's life and
 * decide whether there was nothing to check, so each run needs a walker of its own.
 */
#include "assessment/GridSpellWalker.h"

#include <utility>

CGridSpellWalker::CGridSpellWalker(IGridSpellTarget &target, GridSpellCheck check)
    : m_target(target)
    , m_check(std::move(check))
{
}

bool CGridSpellWalker::CheckRange(int startRow, int startCol, int endRow, int endCol, bool rectangle)
{
    const int rows = m_target.GetRowCount();
    const int lastCol = endCol == 0 ? m_target.GetColCount() : endCol;
    for (int col = startCol; col <= lastCol; ++col) {
        if (!m_target.IsCheckedColumn(col))
            continue;
        const int fromRow = rectangle || col == startCol ? startRow : 1;
        const int toRow = rectangle || col == lastCol ? endRow : rows;
        for (int row = fromRow; row <= toRow && row <= rows; ++row) {
            if (!CheckCell(row, col))
                return false;
        }
    }
    return true;
}

bool CGridSpellWalker::CheckCell(int row, int col)
{
    ++m_counts.visited;
    if (m_target.GetCellText(row, col).isEmpty())
        return true;
    ++m_counts.withText;
    for (;;) {
        // Read again on each turn: after a refused write the check starts over from the stored
        // text, not the refused one.
        const QString original = m_target.GetCellText(row, col);
        QString text = original;
        bool marked = false;
        const bool done = m_check(text, [&] {
            ++m_counts.problems;
            marked = true;
            m_target.MarkProblemCell(row, col, true);
        });
        // Unmarking comes before the cancel return, so a cancelled cell is unmarked too.
        if (marked)
            m_target.MarkProblemCell(row, col, false);
        if (!done)
            return false;
        if (text == original)
            return true;
        if (m_target.WriteCellText(row, col, text)) {
            ++m_counts.changed;
            return true;
        }
    }
}

int CGridSpellWalker::FirstCheckedColumn() const
{
    for (int col = 1; col <= m_target.GetColCount(); ++col) {
        if (m_target.IsCheckedColumn(col))
            return col;
    }
    return -1;
}

SGridSpellEnd CGridSpellWalker::CheckWholeGrid(int currentRow, int currentCol, bool fromTop)
{
    SGridSpellEnd end;
    const int firstText = FirstCheckedColumn();
    int startRow = currentRow;
    int startCol = currentCol;
    if (fromTop || startRow < 1 || startCol < 1) {
        startRow = 1;
        startCol = firstText < 1 ? 1 : firstText;
    }
    const int rows = m_target.GetRowCount();
    if (firstText > 0 && rows > 0) {
        end.cancelled = !CheckRange(startRow, startCol, rows, 0, false);
        // Wraps around to what the first pass skipped. From row 5 of column 3, the first pass
        // takes column 3 from row 5 and the later columns; this one takes columns 1 and 2 whole
        // and column 3 down to row 4. When the start is row 1, the end row is 0 and the start
        // column adds nothing.
        if (!end.cancelled && !(startRow == 1 && startCol <= firstText))
            end.cancelled = !CheckRange(1, 1, startRow - 1, startCol, false);
    }
    // Empty cells are visited too, so the notice goes by the cells that had text.
    end.nothingToCheck = !end.cancelled && m_counts.withText == 0;
    return end;
}

SGridSpellEnd CGridSpellWalker::CheckRanges(const std::vector<SRange> &ranges)
{
    SGridSpellEnd end;
    for (const SRange &range : ranges) {
        if (!CheckRange(range.top, range.left, range.bottom, range.right, true))
            end.cancelled = true;
    }
    end.nothingToCheck = !end.cancelled && m_counts.withText == 0;
    return end;
}
