#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

class CRiskModelBase;

// The shape of a risk factor grid: which row and column shows which level of which factor, what a
// click chooses, which cells a set of chosen levels marks, and the sizes of rows and columns.
//
// Row 1 holds the titles; the levels start at row 2. Row 0 and column 0 are the kit's headers, kept
// at size 0. In the level-table layout column f lists factor f's levels; in the combination layout
// every combination of levels is one row, column f shows factor f's level of it in blocks that span
// the rows of that level, and the last column the risk level of the combination.
//
// Positions are display positions (0-based), never stored level indexes: the grid converts.
// Counts come from risk scoring system files: a factor count outside 1 to 3, a level count of 0 or
// less, or more combination rows than a pane can show gives the empty layout (no rows, no columns),
// so nothing divides by a count.
class CRiskMatrixLayout
{
public:
    // Beyond this many level rows every row is less than a pixel tall in any pane.
    static constexpr int MAX_LEVEL_ROWS = 4096;

    struct SCell
    {
        int row = 0;
        int col = 0;
        bool operator==(const SCell &) const = default;
    };
    // A merged block of column factor's cells: rows top..bottom show the level at position.
    struct SBlock
    {
        int top = 0;
        int bottom = 0;
        int position = 0;
        bool operator==(const SBlock &) const = default;
    };

    CRiskMatrixLayout() = default;
    // levelCounts: the level count of each factor in display order.
    CRiskMatrixLayout(std::span<const int> levelCounts, bool combination);
    // The layout of a system's phase (1 before, 2 after reduction): the combination layout when the
    // phase's display mode is not 0. Empty without a system.
    static CRiskMatrixLayout FromModel(const CRiskModelBase *model, int phase);

    bool IsEmpty() const { return m_factors == 0; }
    bool IsCombination() const { return m_combination; }
    int GetFactorCount() const { return m_factors; }
    int GetLevelCount(int factor) const;
    // The rows of levels: the largest level count, or the number of combinations.
    int GetLevelRowCount() const { return m_levelRows; }
    // The grid's rows and columns beside the kit's headers; 0 for the empty layout.
    int GetRowCount() const { return IsEmpty() ? 0 : m_levelRows + 1; }
    int GetColCount() const;
    // Rows one level of the factor spans in the combination layout; 1 in the level-table layout.
    int GetStride(int factor) const;
    // The points of the level cells.
    int GetFontSize() const { return m_fontSize; }

    // The factor a column shows; 0 for the risk column of the combination layout, -1 for none.
    int GetColumnFactor(int col) const;
    // The position of the factor's level a row shows; -1 when the row shows none.
    int GetLevelAtRow(int factor, int row) const;
    // The merged blocks of a factor's column in the combination layout, top to bottom.
    std::vector<SBlock> GetBlocks(int factor) const;
    // The corner (0, 0) always; never a title; no row below the levels (of the column's factor).
    bool MayBecomeCurrent(int row, int col) const;

    // The cells that show the chosen positions (-1: none for that factor): each chosen factor's
    // level cells, and the risk cells of the combination once every factor is chosen.
    std::vector<SCell> MarkedCells(const std::array<int, 3> &positions) const;
    // What choosing a cell sets: the position of each factor the cell decides, nothing for a factor
    // that keeps its level.
    std::array<std::optional<int>, 3> ChosenPositions(int row, int col) const;

    // Sizes in pixels for a client area: the title row 16% of the height, the level rows share 84%;
    // the columns share the width.
    int GetRowHeight(int row, int clientHeight) const;
    int GetColWidth(int col, int clientWidth) const;

private:
    int m_factors = 0;
    bool m_combination = false;
    std::array<int, 3> m_levels{0, 0, 0};
    std::array<int, 3> m_strides{1, 1, 1};
    int m_levelRows = 0;
    int m_fontSize = 8;
};
