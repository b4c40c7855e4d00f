#include "assessment/SafeguardGrid.h"

#include <algorithm>

#include "assessment/AssessColumnRegistry.h"
#include "core/records/RiskModelBase.h"

using namespace RiskGridCells;

CSafeguardGrid::CSafeguardGrid(int mode)
    : m_mode(mode)
{
    m_grid.SetListener(this);
}

CSafeguardGrid::~CSafeguardGrid()
{
    m_grid.SetListener(nullptr);
}

void CSafeguardGrid::Initialize(const CRiskModelBase *model, const SColors &colors)
{
    m_model = model;
    m_colors = colors;
    m_layout = CSafeguardLayout::FromModel(model, GetPhase());
    m_level = -1;
    m_marks.clear();
    PrepareGrid(m_grid, m_layout.GetRowCount(), m_layout.GetColCount());
    if (m_layout.IsEmpty())
        return;

    // A system whose levels are all white would show a white grid: its titles stand out in grey.
    bool coloured = false;
    for (int index = 0; index < m_layout.GetLevelCount() && !coloured; ++index)
        coloured = LevelColor(*model, GetPhase(), 0, index) != WHITE;
    const QString info = InfoText(*model);
    for (int col = 1; col <= m_layout.GetColCount(); ++col) {
        SGridStyle title;
        QString text = m_layout.GetFixedTitle(col);
        if (m_layout.GetKind() == CSafeguardLayout::Kind::Descriptions)
            model->GetInfo(col == 1 ? 5 : 6, GetPhase(), 0, 0, &text);
        title.value = text;
        title.interior = coloured ? WHITE : LIGHT_GREY;
        title.tooltip = info;
        title.readOnly = true;
        title.mayBecomeCurrent = false;
        m_grid.SetStyleRange(SGridRange::Cell(1, col), title, GridStyleMode::Copy);
    }
    for (const CSafeguardLayout::SMerge &merge : m_layout.GetMerges())
        m_grid.SetCoveredCells({merge.top, 2, merge.bottom, 2});
    for (int row = 2; row <= m_layout.GetRowCount(); ++row) {
        for (int col = 1; col <= m_layout.GetColCount(); ++col)
            m_grid.SetStyleRange(SGridRange::Cell(row, col), PlainStyle(row, col), GridStyleMode::Copy);
    }
}

SGridStyle CSafeguardGrid::PlainStyle(int row, int col) const
{
    const int index = LevelIndexAt(m_layout.GetLevelAtRow(row));
    SGridStyle style;
    style.readOnly = true;
    QString description;
    m_model->GetInfo(7, GetPhase(), 0, index, &description);
    if (col == 1) {
        QString label;
        m_model->GetInfo(9, GetPhase(), 0, index, &label);
        style.value = label;
        style.control = CHECK_BOX_CONTROL;
        style.checked = false;
        style.interior = LevelColor(*m_model, GetPhase(), 0, index);
        style.tooltip = description;
    } else if (m_layout.GetKind() == CSafeguardLayout::Kind::Descriptions) {
        style.value = description;
        style.tooltip = description;
    } else {
        style.value = m_layout.GetFixedText(row, col);
    }
    return style;
}

SGridStyle CSafeguardGrid::MarkedStyle(int row, int col) const
{
    SGridStyle style = PlainStyle(row, col);
    if (col == 1) {
        style.checked = true;
        style.bold = true;
    }
    if (m_layout.GetKind() == CSafeguardLayout::Kind::Descriptions) {
        style.bold = true;
        return style;
    }
    const GridColor levelColor = LevelColor(*m_model, GetPhase(), 0, LevelIndexAt(m_layout.GetLevelAtRow(row)));
    style.textColor = col == 1 ? (levelColor == m_colors.highlight ? m_colors.highlightedText : levelColor) : WHITE;
    style.interior = m_colors.highlight;
    return style;
}

int CSafeguardGrid::LevelIndexAt(int position) const
{
    return position < 0 ? -1 : m_model->GetLevelIndex(GetPhase(), 0, position);
}

int CSafeguardGrid::PositionOf(int level) const
{
    if (level < 0)
        return -1;
    for (int position = 0; position < m_layout.GetLevelCount(); ++position) {
        if (m_model->GetLevelIndex(GetPhase(), 0, position) == level)
            return position;
    }
    return -1;
}

bool CSafeguardGrid::IsMarked(int row, int col) const
{
    return std::find(m_marks.begin(), m_marks.end(), CSafeguardLayout::SCell{row, col}) != m_marks.end();
}

void CSafeguardGrid::ClearMarks()
{
    for (const CSafeguardLayout::SCell &cell : m_marks)
        m_grid.SetStyleRange(SGridRange::Cell(cell.row, cell.col), PlainStyle(cell.row, cell.col), GridStyleMode::Copy);
    m_marks.clear();
    m_level = -1;
}

void CSafeguardGrid::SetLevel(int level)
{
    if (level == m_level)
        return;
    ClearMarks();
    m_level = level;
    if (m_layout.IsEmpty())
        return;
    for (const CSafeguardLayout::SCell &cell : m_layout.MarkedCells(PositionOf(level))) {
        m_marks.push_back(cell);
        m_grid.SetStyleRange(
            SGridRange::Cell(cell.row, cell.col), MarkedStyle(cell.row, cell.col), GridStyleMode::Copy);
    }
}

void CSafeguardGrid::FitToClient(int width, int height, int firstMinimum)
{
    for (int row = 1; row <= m_layout.GetRowCount(); ++row)
        m_grid.SetRowHeight(row, m_layout.GetRowHeight(row, height));
    for (int col = 1; col <= m_layout.GetColCount(); ++col)
        m_grid.SetColWidth(col, m_layout.GetColWidth(col, width, firstMinimum));
}

void CSafeguardGrid::OnCurrentCellMoved(int row, int col)
{
    if (!m_selectable || !m_layout.MayBecomeCurrent(row, col))
        return;
    const int level = LevelIndexAt(m_layout.GetLevelAtRow(row));
    SetLevel(level);
    if (m_onChoice)
        m_onChoice(m_mode == 1 ? AssessField::INITIAL_RISK_LEVEL : AssessField::FINAL_RISK_LEVEL, level);
}

bool CSafeguardGrid::CanBecomeCurrent(int row, int col)
{
    // The corner is where the pane parks the current cell, so that the next click always moves it.
    if (row == 0 && col == 0)
        return true;
    return m_selectable && m_layout.MayBecomeCurrent(row, col);
}
