/*
 * Copies column widths from the grid to its guide strip and stores the grid's widths by column id.
 */
#include "assessment/AssessColumnWidths.h"

#include "assessment/AssessmentGrid.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridCore.h"

namespace {

constexpr int COLUMN_WIDTH = 132;

// Reports false for an equal width without setting it, so callers learn only of real changes.
bool TakeWidth(const CGridCore &grid, CGridCore &guide, int col)
{
    if (col < 0 || col > guide.GetColCount() || col > grid.GetColCount())
        return false;
    const int width = grid.GetColWidth(col);
    if (guide.GetColWidth(col) == width)
        return false;
    guide.SetColWidth(col, width);
    return true;
}

} // namespace

namespace AssessColumnWidths {

bool FollowColumn(const CGridCore &grid, CGridCore &guide, int col)
{
    return grid.GetZoom() == 100 && TakeWidth(grid, guide, col);
}

bool RestoreGuide(const CGridCore &grid, CGridCore &guide)
{
    bool changed = false;
    const bool locked = guide.LockUpdate(true);
    // TakeWidth stands first in the expression: after the first change, the other order would
    // short-circuit and skip the remaining columns.
    for (int col = 0; col <= guide.GetColCount(); ++col)
        changed = TakeWidth(grid, guide, col) || changed;
    guide.LockUpdate(locked);
    return changed;
}

void Save(const CGridCore &grid, const CAssessmentGrid &assess, CSettingsStore &store)
{
    for (int col = 1; col <= grid.GetColCount(); ++col) {
        const int columnId = assess.GetColumnIdAt(col);
        // A skipped column writes nothing, so a width stored for it earlier stays.
        if (columnId <= 0 || grid.IsColHidden(col))
            continue;
        const int width = grid.GetColWidth(col);
        store.SetValue(COLUMN_WIDTH, &width, nullptr, columnId);
    }
}

} // namespace AssessColumnWidths
