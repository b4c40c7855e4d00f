/*
 * Does the arithmetic between grid cells and factor levels, with no grid or window involved. The
 * constructor checks the level counts and derives the row count and one stride per factor; the
 * queries then compute their answers from these, and nothing changes afterwards. In the
 * combination layout the rows count through the levels like an odometer, the last factor changing
 * fastest. MarkedCells goes from chosen positions to cells, and ChosenPositions goes from a cell
 * back to positions.
 */
#include "assessment/RiskMatrixLayout.h"

#include <algorithm>

#include "core/records/RiskModelBase.h"

namespace {

// The points of the combination layout's cells: smaller as the combinations grow, never below 4.
int CombinationFontSize(int combinations)
{
    if (combinations <= 4)
        return 9;
    if (combinations <= 7)
        return 8;
    // Loses one point for every four further combinations: 8 rows give 7, 12 give 6, and from 20
    // on it stays at 4.
    return std::max(4, 7 - (combinations - 8) / 4);
}

} // namespace

CRiskMatrixLayout::CRiskMatrixLayout(std::span<const int> levelCounts, bool combination)
{
    const int factors = int(levelCounts.size());
    if (factors < 1 || factors > 3)
        return;
    qint64 rows = combination ? 1 : 0;
    for (const int count : levelCounts) {
        if (count <= 0 || count > MAX_LEVEL_ROWS)
            return;
        // Checking the limit after each factor keeps the product small: at most 4096 rows are
        // multiplied by at most 4096 levels, so it cannot overflow.
        rows = combination ? rows * count : std::max<qint64>(rows, count);
        if (rows > MAX_LEVEL_ROWS)
            return;
    }
    // Members are set only once every count has passed, so each early return above leaves the
    // empty layout.
    m_factors = factors;
    m_combination = combination;
    m_levelRows = int(rows);
    std::copy(levelCounts.begin(), levelCounts.end(), m_levels.begin());
    if (combination) {
        int stride = m_levelRows;
        for (int k = 0; k < factors; ++k) {
            // A stride is the product of the level counts to the right. Counts 2, 3, 2 make 12
            // rows and strides 6, 2, 1.
            stride /= m_levels[size_t(k)];
            m_strides[size_t(k)] = stride;
        }
        m_fontSize = CombinationFontSize(m_levelRows);
    }
}

CRiskMatrixLayout CRiskMatrixLayout::FromModel(const CRiskModelBase *model, int phase)
{
    if (!model || !model->IsLoaded())
        return {};
    const int factors = model->GetInfo(1, phase, 0, 0, nullptr);
    if (factors < 1 || factors > 3)
        return {};
    std::array<int, 3> counts{};
    for (int k = 0; k < factors; ++k)
        counts[size_t(k)] = model->GetInfo(10, phase, k + 1, 0, nullptr);
    const bool combination = model->GetInfo(4, phase, 0, 0, nullptr) != 0;
    return CRiskMatrixLayout(std::span<const int>(counts.data(), size_t(factors)), combination);
}

int CRiskMatrixLayout::GetLevelCount(int factor) const
{
    return factor >= 1 && factor <= m_factors ? m_levels[size_t(factor - 1)] : 0;
}

int CRiskMatrixLayout::GetColCount() const
{
    if (IsEmpty())
        return 0;
    return m_combination ? m_factors + 1 : m_factors;
}

int CRiskMatrixLayout::GetStride(int factor) const
{
    return factor >= 1 && factor <= m_factors ? m_strides[size_t(factor - 1)] : 1;
}

int CRiskMatrixLayout::GetColumnFactor(int col) const
{
    if (col < 1 || col > GetColCount())
        return -1;
    return m_combination && col == m_factors + 1 ? 0 : col;
}

int CRiskMatrixLayout::GetLevelAtRow(int factor, int row) const
{
    if (factor < 1 || factor > m_factors || row < 2 || row > m_levelRows + 1)
        return -1;
    if (!m_combination)
        return row - 2 < GetLevelCount(factor) ? row - 2 : -1;
    // With counts 2, 3, 2, row 9 is combination 7: 7 / 6 % 2 = 1, 7 / 2 % 3 = 0 and 7 / 1 % 2 = 1,
    // so it shows positions 1, 0, 1.
    return ((row - 2) / GetStride(factor)) % GetLevelCount(factor);
}

std::vector<CRiskMatrixLayout::SBlock> CRiskMatrixLayout::GetBlocks(int factor) const
{
    std::vector<SBlock> blocks;
    if (!m_combination || factor < 1 || factor > m_factors)
        return blocks;
    const int stride = GetStride(factor);
    // The stride divides the row count evenly, so the last block ends exactly at the last level
    // row.
    for (int top = 2; top <= m_levelRows + 1; top += stride)
        blocks.push_back({top, top + stride - 1, GetLevelAtRow(factor, top)});
    return blocks;
}

bool CRiskMatrixLayout::MayBecomeCurrent(int row, int col) const
{
    if (row == 0 && col == 0)
        return true;
    const int factor = GetColumnFactor(col);
    if (factor < 0 || row < 2 || row > m_levelRows + 1)
        return false;
    return m_combination || row - 2 < GetLevelCount(factor);
}

std::vector<CRiskMatrixLayout::SCell> CRiskMatrixLayout::MarkedCells(const std::array<int, 3> &given) const
{
    std::vector<SCell> cells;
    // A position the factor does not have (a level the system lost) counts as none chosen.
    std::array<int, 3> positions{-1, -1, -1};
    for (int factor = 1; factor <= m_factors; ++factor) {
        const int position = given[size_t(factor - 1)];
        if (position >= 0 && position < GetLevelCount(factor))
            positions[size_t(factor - 1)] = position;
    }
    auto chosen = [&](int factor) { return positions[size_t(factor - 1)] >= 0; };
    if (!m_combination) {
        for (int factor = 1; factor <= m_factors; ++factor) {
            if (chosen(factor))
                cells.push_back({positions[size_t(factor - 1)] + 2, factor});
        }
        return cells;
    }
    // A row matches when each factor up to the given one shows its chosen level, or has none chosen.
    auto matches = [&](int row, int upTo) {
        for (int factor = 1; factor <= upTo; ++factor) {
            const int position = positions[size_t(factor - 1)];
            if (position >= 0 && GetLevelAtRow(factor, row) != position)
                return false;
        }
        return true;
    };
    bool all = true;
    for (int factor = 1; factor <= m_factors; ++factor) {
        if (!chosen(factor)) {
            all = false;
            continue;
        }
        for (const SBlock &block : GetBlocks(factor)) {
            // Testing the top row is enough, because factors further left have strides that are
            // multiples of this one and cannot change inside the block. With counts 2, 3, 2 and
            // positions 1, 0, 1 the marks are rows 8, 8 and 9. Without a choice for factor 1,
            // factor 2 is marked in both halves, at rows 2 and 8.
            if (matches(block.top, factor))
                cells.push_back({block.top, factor});
        }
    }
    // With every factor chosen, exactly one row matches, so a single risk cell is marked.
    if (all) {
        for (int row = 2; row <= m_levelRows + 1; ++row) {
            if (matches(row, m_factors))
                cells.push_back({row, m_factors + 1});
        }
    }
    return cells;
}

std::array<std::optional<int>, 3> CRiskMatrixLayout::ChosenPositions(int row, int col) const
{
    std::array<std::optional<int>, 3> chosen;
    // The corner (0, 0) may become current but decides no factor, hence the extra row test.
    if (!MayBecomeCurrent(row, col) || row < 2)
        return chosen;
    if (!m_combination) {
        // The other factors stay without a value, which tells the caller to keep their levels.
        chosen[size_t(col - 1)] = row - 2;
        return chosen;
    }
    // A factor's column and every column right of it decide that factor: the risk column decides all.
    for (int factor = 1; factor <= m_factors && factor <= col; ++factor)
        chosen[size_t(factor - 1)] = GetLevelAtRow(factor, row);
    return chosen;
}

int CRiskMatrixLayout::GetRowHeight(int row, int clientHeight) const
{
    if (IsEmpty() || row <= 0 || row > m_levelRows + 1 || clientHeight <= 0)
        return 0;
    if (row == 1)
        return clientHeight * 16 / 100;
    // Rounds down: a height of 500 gives a title of 80 and, for 12 level rows, 35 each. With many
    // rows in a low pane the result can be 0.
    return clientHeight * 84 / 100 / m_levelRows;
}

int CRiskMatrixLayout::GetColWidth(int col, int clientWidth) const
{
    if (col <= 0 || col > GetColCount() || clientWidth <= 0)
        return 0;
    // The remainder is left unused at the right: a width of 100 over 3 columns gives 33 each.
    return clientWidth / GetColCount();
}
