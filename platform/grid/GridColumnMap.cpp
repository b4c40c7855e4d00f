/*
 * Copies the header ids into two lookups that do not follow the grid, so Rebuild has to run again
 * after columns change.
 */
#include "platform/grid/GridColumnMap.h"

#include "platform/grid/GridCore.h"

void CGridColumnMap::Rebuild(const CGridCore &grid)
{
    m_ids.clear();
    m_positions.clear();
    for (int col = 1; col <= grid.GetColCount(); ++col) {
        const int id = int(grid.GetItemData(0, col));
        m_ids.append(id);
        // Of two columns with one id, the later is found.
        m_positions.insert(id, col);
    }
}

int CGridColumnMap::GetColumnIdAt(int position) const
{
    return position < 1 || position > m_ids.size() ? 0 : m_ids[position - 1];
}

int CGridColumnMap::FindColumnById(int id) const
{
    return m_positions.value(id, 0);
}
