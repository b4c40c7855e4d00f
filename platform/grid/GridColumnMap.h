#pragma once

#include <QHash>
#include <QList>

class CGridCore;

// Column positions and the column ids kept as item data of the header cells (row 0): a column is
// addressed by its id whatever its position after moves.
class CGridColumnMap
{
public:
    // Reads the id of every column from 1 to the column count.
    void Rebuild(const CGridCore &grid);
    // 0 for a position below 1 or beyond the columns read.
    int GetColumnIdAt(int position) const;
    // 0 when the id is not in the map.
    int FindColumnById(int id) const;

private:
    QList<int> m_ids;
    QHash<int, int> m_positions;
};
