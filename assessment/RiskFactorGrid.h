#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

#include "assessment/RiskGridCells.h"
#include "assessment/RiskMatrixLayout.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridListener.h"

class CRiskModelBase;

// The clickable matrix of a risk factor pane without any window: it draws one phase of the risk
// scoring system (1 before reduction, 2 after) into its grid core, marks the chosen levels, and
// turns a click on a level into the levels to write to the hazard. The pane shows the core and
// forwards what the grid chooses to the page.
class CRiskFactorGrid : public IGridListener
{
public:
    // A choice to write: the field code (one factor, or all three) and its value (a level index, or
    // a list of three level indexes).
    using ChoiceHandler = std::function<void(int fieldCode, const QVariant &value)>;

    explicit CRiskFactorGrid(int phase);
    ~CRiskFactorGrid() override;
    CRiskFactorGrid(const CRiskFactorGrid &) = delete;
    CRiskFactorGrid &operator=(const CRiskFactorGrid &) = delete;

    // Builds the grid once from the system (none, or a malformed one: an empty grid).
    void Initialize(const CRiskModelBase *model, const RiskGridCells::SColors &colors = {});
    void SetChoiceHandler(ChoiceHandler handler) { m_onChoice = std::move(handler); }

    // Marks the given level indexes as chosen (-1: none for that factor); nothing when they are the
    // ones shown.
    void SetLevels(int level1, int level2, int level3);
    // Removes the marks of one column (all for -1) and forgets the matching current levels.
    void ClearMarks(int col = -1);
    // Rows and columns sized for the client area.
    void FitToClient(int width, int height);

    int GetPhase() const { return m_phase; }
    const std::array<int, 3> &GetLevels() const { return m_levels; }
    const CRiskMatrixLayout &GetLayout() const { return m_layout; }
    CGridCore &Grid() { return m_grid; }
    bool IsMarked(int row, int col) const;
    // The risk level index of a combination row; -1 for none.
    int GetRowRiskLevel(int row) const;

    // IGridListener
    void OnCurrentCellMoved(int row, int col) override;
    bool CanBecomeCurrent(int row, int col) override;

private:
    void BuildCombination(const QString &info);
    void BuildLevelTable(const QString &info);
    void SetTitle(int col, int factor, const QString &info);
    // A level cell: a check box with the level's label on its colour, its description as tip.
    SGridStyle LevelStyle(int factor, int index) const;
    // The cell as it shows unmarked, and marked.
    SGridStyle PlainStyle(int row, int col) const;
    SGridStyle MarkedStyle(int row, int col) const;
    void Mark(int row, int col);
    // The display position of a level index of a factor; -1 for none.
    int PositionOf(int factor, int level) const;
    int LevelIndexAt(int factor, int position) const;
    void Choose(int row, int col);

    const int m_phase;
    CGridCore m_grid;
    const CRiskModelBase *m_model = nullptr;
    CRiskMatrixLayout m_layout;
    RiskGridCells::SColors m_colors;
    std::array<int, 3> m_levels{-1, -1, -1};
    std::vector<CRiskMatrixLayout::SCell> m_marks;
    // The risk level of each combination row, in row order.
    std::vector<int> m_rowRisk;
    ChoiceHandler m_onChoice;
};
