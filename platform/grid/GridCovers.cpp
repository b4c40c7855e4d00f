// Covered cells: ranges shown as their top-left cell, kept by their left column and top row.

#include "platform/grid/GridCore.h"

#include <algorithm>

// Takes both rows as inclusive. The maps are rebuilt rather than edited because the top row is the
// key and it changes for ranges below the gap.
void CGridCore::CoversFollowRemovedRows(int fromRow, int toRow)
{
    const int count = toRow - fromRow + 1;
    for (auto &byTop : m_covers) {
        std::map<int, SGridRange> kept;
        for (auto [top, range] : byTop) {
            if (top >= fromRow && top <= toRow)
                continue; // its shown cell went
            if (top > toRow) {
                range.top -= count;
                range.bottom -= count;
            } else if (range.bottom >= fromRow) {
                // Only the removed rows inside the range count: with rows 3 to 5 removed, a range
                // over rows 2 to 8 loses three and ends at 5, one over rows 2 to 4 loses two and
                // ends at 2.
                range.bottom -= std::min(range.bottom, toRow) - fromRow + 1;
            }
            if (range.RowCount() > 1 || range.ColCount() > 1)
                kept[range.top] = range;
        }
        byTop = std::move(kept);
    }
}

bool CGridCore::SetCoveredCells(const SGridRange &range)
{
    if (!range.IsValid() || range.top < 0 || range.left < 0 || !IsValidCell(range.bottom, range.right))
        return false;
    // A new range replaces every range it overlaps.
    for (auto &byTop : m_covers)
        std::erase_if(byTop, [&range](const auto &entry) {
            const SGridRange &r = entry.second;
            return r.left <= range.right && r.right >= range.left && r.top <= range.bottom && r.bottom >= range.top;
        });
    // A single cell is not stored, so passing one just clears the range that covered it.
    if (range.RowCount() > 1 || range.ColCount() > 1)
        m_covers[size_t(range.left)][range.top] = range;
    // The view shows covered cells as spans, which it sets with the sizes.
    NotifyCells(range);
    NotifySizes();
    return true;
}

void CGridCore::RemoveCoveredCells(int row, int col)
{
    // Any cell of the range will do. The result is a copy, so it can still be notified after the
    // erase.
    const std::optional<SGridRange> range = GetCoveredCells(row, col);
    if (!range)
        return;
    m_covers[size_t(range->left)].erase(range->top);
    NotifyCells(*range);
    NotifySizes();
}

std::optional<SGridRange> CGridCore::GetCoveredCells(int row, int col) const
{
    if (!IsValidCell(row, col))
        return std::nullopt;
    // A range is filed under its left column only, so one that reaches this cell may start in any
    // column up to it.
    for (int left = col; left >= 0; --left) {
        const auto &byTop = m_covers[size_t(left)];
        if (byTop.empty())
            continue;
        // Ranges never overlap, so only the last one starting at or above the row can hold it:
        // with tops 2 and 7, row 5 tests the range at 2.
        auto it = byTop.upper_bound(row);
        if (it == byTop.begin())
            continue;
        --it;
        if (it->second.Contains(row, col))
            return it->second;
    }
    return std::nullopt;
}

QList<SGridRange> CGridCore::GetAllCoveredCells() const
{
    QList<SGridRange> ranges;
    for (const auto &byTop : m_covers) {
        for (const auto &entry : byTop)
            ranges.append(entry.second);
    }
    return ranges;
}
