/*
 * Draws the levels of one phase of a risk scoring system as a grid and keeps the marked cells in
 * step with the chosen levels. The layout decides which cell stands for which display position,
 * the model supplies texts, colours and stored level indexes, and this class converts between
 * positions and indexes. Initialize has to run before levels can be shown. After that, levels
 * arrive either from outside through SetLevels or from a cell move through Choose, which calls
 * SetLevels itself and then reports the choice to the handler.
 */
#include "assessment/RiskFactorGrid.h"

#include <algorithm>

#include "assessment/AssessColumnRegistry.h"
#include "core/records/RiskModelBase.h"

using namespace RiskGridCells;

CRiskFactorGrid::CRiskFactorGrid(int phase)
    : m_phase(phase)
{
    m_grid.SetListener(this);
}

CRiskFactorGrid::~CRiskFactorGrid()
{
    // m_grid is declared before the layout and the marks, so it is destroyed after them. A
    // callback during its teardown would reach members that are already gone.
    m_grid.SetListener(nullptr);
}

void CRiskFactorGrid::Initialize(const CRiskModelBase *model, const SColors &colors)
{
    m_model = model;
    m_colors = colors;
    m_layout = CRiskMatrixLayout::FromModel(model, m_phase);
    // The marks and levels of an earlier system are dropped together, so the next SetLevels
    // compares against "none chosen" and not against levels that are no longer drawn.
    m_levels = {-1, -1, -1};
    m_marks.clear();
    m_rowRisk.clear();
    PrepareGrid(m_grid, m_layout.GetRowCount(), m_layout.GetColCount());
    // This also guards the *model below: FromModel returns the empty layout for a null or unloaded
    // model.
    if (m_layout.IsEmpty())
        return;
    const QString info = InfoText(*model);
    if (m_layout.IsCombination())
        BuildCombination(info);
    else
        BuildLevelTable(info);
}

void CRiskFactorGrid::SetTitle(int col, int factor, const QString &info)
{
    // A system whose levels are all white would show a white grid: its titles stand out in grey.
    bool coloured = false;
    for (int f = 1; f <= m_layout.GetFactorCount() && !coloured; ++f) {
        for (int index = 0; index < m_layout.GetLevelCount(f) && !coloured; ++index)
            coloured = LevelColor(*m_model, m_phase, f, index) != WHITE;
    }
    SGridStyle style;
    QString title;
    m_model->GetInfo(5, m_phase, factor, 0, &title);
    style.value = title;
    style.interior = coloured ? WHITE : LIGHT_GREY;
    style.tooltip = info;
    style.readOnly = true;
    style.mayBecomeCurrent = false;
    m_grid.SetStyleRange(SGridRange::Cell(1, col), style, GridStyleMode::Copy);
}

SGridStyle CRiskFactorGrid::LevelStyle(int factor, int index) const
{
    SGridStyle style;
    QString label;
    QString description;
    m_model->GetInfo(9, m_phase, factor, index, &label);
    m_model->GetInfo(7, m_phase, factor, index, &description);
    style.value = label;
    // Factor 0 stands for the risk level, which is a result and not a choice, so its cell gets no
    // check box and no checked state.
    style.control = factor > 0 ? CHECK_BOX_CONTROL : GRID_CONTROL_STATIC;
    style.interior = LevelColor(*m_model, m_phase, factor, index);
    style.tooltip = description;
    style.readOnly = true;
    if (factor > 0)
        style.checked = false;
    if (m_layout.IsCombination())
        style.fontSize = m_layout.GetFontSize();
    return style;
}

void CRiskFactorGrid::BuildCombination(const QString &info)
{
    const int factors = m_layout.GetFactorCount();
    for (int f = 1; f <= factors; ++f)
        SetTitle(f, f, info);
    // The risk column comes after the factor columns, and factor 0 asks the model for its title.
    SetTitle(factors + 1, 0, info);
    for (int f = 1; f <= factors; ++f) {
        for (const CRiskMatrixLayout::SBlock &block : m_layout.GetBlocks(f)) {
            // A block of one row needs no merging. The style goes to the top cell of the block,
            // the same cell that MarkedCells returns for it, so marking and unmarking hit the
            // visible cell.
            if (block.bottom > block.top)
                m_grid.SetCoveredCells({block.top, f, block.bottom, f});
            m_grid.SetStyleRange(SGridRange::Cell(block.top, f), PlainStyle(block.top, f), GridStyleMode::Copy);
        }
    }
    const int rows = m_layout.GetLevelRowCount();
    m_rowRisk.assign(size_t(rows), -1);
    for (int row = 2; row <= rows + 1; ++row) {
        // Factors the system does not have stay at -1 in the call to CalcRiskLevel.
        std::array<int, 3> levels{-1, -1, -1};
        for (int f = 1; f <= factors; ++f)
            levels[size_t(f - 1)] = LevelIndexAt(f, m_layout.GetLevelAtRow(f, row));
        int risk = -1;
        if (!m_model->CalcRiskLevel(m_phase, levels[0], levels[1], levels[2], risk))
            risk = -1;
        // Must be stored before the next line, because PlainStyle reads the row's risk level back
        // from m_rowRisk.
        m_rowRisk[size_t(row - 2)] = risk;
        m_grid.SetStyleRange(SGridRange::Cell(row, factors + 1), PlainStyle(row, factors + 1), GridStyleMode::Copy);
    }
}

void CRiskFactorGrid::BuildLevelTable(const QString &info)
{
    for (int f = 1; f <= m_layout.GetFactorCount(); ++f) {
        SetTitle(f, f, info);
        for (int row = 2; row <= m_layout.GetLevelRowCount() + 1; ++row)
            m_grid.SetStyleRange(SGridRange::Cell(row, f), PlainStyle(row, f), GridStyleMode::Copy);
    }
}

SGridStyle CRiskFactorGrid::PlainStyle(int row, int col) const
{
    const int factor = m_layout.GetColumnFactor(col);
    if (factor == 0) {
        const int risk = GetRowRiskLevel(row);
        SGridStyle style = LevelStyle(0, risk);
        // A combination without a risk level stays white, whatever colour the model reports for
        // index -1.
        if (risk < 0)
            style.interior = WHITE;
        return style;
    }
    const int position = m_layout.GetLevelAtRow(factor, row);
    if (position < 0) {
        // Below a factor with fewer levels than the others.
        SGridStyle style;
        style.interior = m_colors.buttonFace;
        style.readOnly = true;
        style.mayBecomeCurrent = false;
        return style;
    }
    return LevelStyle(factor, LevelIndexAt(factor, position));
}

SGridStyle CRiskFactorGrid::MarkedStyle(int row, int col) const
{
    // Builds on the plain style, so ClearMarks can undo a mark by writing PlainStyle again, with
    // no need to save what the cell looked like.
    SGridStyle style = PlainStyle(row, col);
    style.bold = true;
    if (m_layout.GetColumnFactor(col) > 0)
        style.checked = true;
    if (m_layout.IsCombination()) {
        const GridColor former = style.interior.value_or(WHITE);
        style.interior = m_colors.highlight;
        // The level's own colour moves to the text so that it can still be recognised on the
        // highlight. If the two are equal the text would vanish, so the highlighted text colour is
        // used.
        style.textColor = former == m_colors.highlight ? m_colors.highlightedText : former;
    }
    return style;
}

void CRiskFactorGrid::Mark(int row, int col)
{
    // Each marked cell is recorded here, since ClearMarks repaints just the cells in this list.
    m_marks.push_back({row, col});
    m_grid.SetStyleRange(SGridRange::Cell(row, col), MarkedStyle(row, col), GridStyleMode::Copy);
}

bool CRiskFactorGrid::IsMarked(int row, int col) const
{
    return std::find(m_marks.begin(), m_marks.end(), CRiskMatrixLayout::SCell{row, col}) != m_marks.end();
}

int CRiskFactorGrid::GetRowRiskLevel(int row) const
{
    return row >= 2 && row - 2 < int(m_rowRisk.size()) ? m_rowRisk[size_t(row - 2)] : -1;
}

// The reverse of LevelIndexAt, found by searching the positions. A stored level that the system
// does not list gives -1 and so gets no mark, though m_levels still holds it.
int CRiskFactorGrid::PositionOf(int factor, int level) const
{
    if (level < 0)
        return -1;
    for (int position = 0; position < m_layout.GetLevelCount(factor); ++position) {
        if (m_model->GetLevelIndex(m_phase, factor, position) == level)
            return position;
    }
    return -1;
}

int CRiskFactorGrid::LevelIndexAt(int factor, int position) const
{
    return position < 0 ? -1 : m_model->GetLevelIndex(m_phase, factor, position);
}

void CRiskFactorGrid::ClearMarks(int col)
{
    std::vector<CRiskMatrixLayout::SCell> kept;
    for (const CRiskMatrixLayout::SCell &cell : m_marks) {
        // Cells of other columns keep their marks and stay in the list.
        if (col != -1 && cell.col != col) {
            kept.push_back(cell);
            continue;
        }
        m_grid.SetStyleRange(SGridRange::Cell(cell.row, cell.col), PlainStyle(cell.row, cell.col), GridStyleMode::Copy);
    }
    m_marks = std::move(kept);
    if (col == -1) {
        m_levels = {-1, -1, -1};
    } else if (const int factor = m_layout.GetColumnFactor(col); factor > 0) {
        m_levels[size_t(factor - 1)] = -1;
    }
}

void CRiskFactorGrid::SetLevels(int level1, int level2, int level3)
{
    const std::array<int, 3> levels{level1, level2, level3};
    if (levels == m_levels)
        return;
    ClearMarks(-1);
    // Has to follow ClearMarks(-1), which resets m_levels. The levels are kept even for an empty
    // layout, where nothing can be marked.
    m_levels = levels;
    if (m_layout.IsEmpty())
        return;
    std::array<int, 3> positions{-1, -1, -1};
    for (int f = 1; f <= m_layout.GetFactorCount(); ++f)
        positions[size_t(f - 1)] = PositionOf(f, levels[size_t(f - 1)]);
    for (const CRiskMatrixLayout::SCell &cell : m_layout.MarkedCells(positions))
        Mark(cell.row, cell.col);
}

void CRiskFactorGrid::FitToClient(int width, int height)
{
    // Starts at 1 because PrepareGrid has already set header row 0 and column 0 to size 0.
    for (int row = 1; row <= m_layout.GetRowCount(); ++row)
        m_grid.SetRowHeight(row, m_layout.GetRowHeight(row, height));
    for (int col = 1; col <= m_layout.GetColCount(); ++col)
        m_grid.SetColWidth(col, m_layout.GetColWidth(col, width));
}

void CRiskFactorGrid::Choose(int row, int col)
{
    const std::array<std::optional<int>, 3> chosen = m_layout.ChosenPositions(row, col);
    if (std::none_of(chosen.begin(), chosen.end(), [](const auto &p) { return p.has_value(); }))
        return;
    // Starting from the current levels lets factors the cell does not decide keep theirs. With two
    // factors of 2 and 3 levels in the combination layout, row 6 of column 1 sets factor 1 to
    // position 1 and leaves factor 2 alone, while column 2 sets both to position 1.
    std::array<int, 3> levels = m_levels;
    for (int f = 1; f <= m_layout.GetFactorCount(); ++f) {
        if (const auto &position = chosen[size_t(f - 1)])
            levels[size_t(f - 1)] = LevelIndexAt(f, *position);
    }
    if (!m_layout.IsCombination()) {
        const int factor = m_layout.GetColumnFactor(col);
        // The marks and m_levels are updated before the handler runs. If the handler passes the
        // same levels back to SetLevels, that call returns at once.
        SetLevels(levels[0], levels[1], levels[2]);
        if (m_onChoice) {
            const int first = m_phase == 1 ? AssessField::INITIAL_FACTOR_1 : AssessField::FINAL_FACTOR_1;
            // Counts up from the code of factor 1, so the field codes of the factors must be
            // consecutive.
            m_onChoice(first + factor - 1, levels[size_t(factor - 1)]);
        }
        return;
    }
    // Display mode 2 before reduction: choosing the first level of factor 1 scores the factors not
    // yet chosen at their first level too.
    if (m_phase == 1 && m_model->GetInfo(4, m_phase, 0, 0, nullptr) == 2 && levels[0] == 0) {
        for (int f = 2; f <= m_layout.GetFactorCount(); ++f) {
            // With three factors {0, -1, -1} becomes {0, 0, 0}; with two, the third value stays
            // -1.
            if (levels[size_t(f - 1)] == -1)
                levels[size_t(f - 1)] = 0;
        }
    }
    SetLevels(levels[0], levels[1], levels[2]);
    if (m_onChoice) {
        // The list has three values whatever the factor count, with -1 for a factor that is
        // missing or not chosen.
        m_onChoice(m_phase == 1 ? AssessField::INITIAL_FACTORS : AssessField::FINAL_FACTORS,
            QVariantList{levels[0], levels[1], levels[2]});
    }
}

void CRiskFactorGrid::OnCurrentCellMoved(int row, int col)
{
    // The corner is where the current cell may rest without choosing a level, so moving there must
    // not write anything.
    if (row == 0 && col == 0)
        return;
    Choose(row, col);
}

bool CRiskFactorGrid::CanBecomeCurrent(int row, int col)
{
    return m_layout.MayBecomeCurrent(row, col);
}
