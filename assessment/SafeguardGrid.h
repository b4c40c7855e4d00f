#pragma once

#include <QVariant>

#include <functional>
#include <vector>

#include "assessment/RiskGridCells.h"
#include "assessment/SafeguardLayout.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridListener.h"

class CRiskModelBase;

// The risk levels of a safeguard pane without any window: it draws the risk levels of one phase of
// the risk scoring system (with their safeguard and circuit performance for the built-in systems
// that define them) into its grid core, marks the chosen level, and turns a click on a level into the
// risk level to write to the hazard. While not selectable, no click chooses anything.
class CSafeguardGrid : public IGridListener
{
public:
    // A choice to write: the risk level field of the mode and the level index.
    using ChoiceHandler = std::function<void(int fieldCode, const QVariant &value)>;

    // mode 1: the initial risk (before reduction); 0: the final risk.
    explicit CSafeguardGrid(int mode);
    ~CSafeguardGrid() override;
    CSafeguardGrid(const CSafeguardGrid &) = delete;
    CSafeguardGrid &operator=(const CSafeguardGrid &) = delete;

    // Builds the grid once from the system (none, or a malformed one: an empty grid).
    void Initialize(const CRiskModelBase *model, const RiskGridCells::SColors &colors = {});
    void SetChoiceHandler(ChoiceHandler handler) { m_onChoice = std::move(handler); }

    // Shows the risk level index as chosen (-1: none); nothing when it is the one shown.
    void SetLevel(int level);
    void ClearMarks();
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsSelectable() const { return m_selectable; }
    // Rows and columns sized for the client area; firstMinimum: the width the level captions need.
    void FitToClient(int width, int height, int firstMinimum = 0);

    int GetMode() const { return m_mode; }
    int GetPhase() const { return m_mode == 1 ? 1 : 2; }
    int GetLevel() const { return m_level; }
    const CSafeguardLayout &GetLayout() const { return m_layout; }
    CGridCore &Grid() { return m_grid; }
    const CGridCore &Grid() const { return m_grid; }
    bool IsMarked(int row, int col) const;

    // IGridListener
    void OnCurrentCellMoved(int row, int col) override;
    bool CanBecomeCurrent(int row, int col) override;

private:
    SGridStyle PlainStyle(int row, int col) const;
    SGridStyle MarkedStyle(int row, int col) const;
    int LevelIndexAt(int position) const;
    int PositionOf(int level) const;

    const int m_mode;
    CGridCore m_grid;
    const CRiskModelBase *m_model = nullptr;
    CSafeguardLayout m_layout;
    RiskGridCells::SColors m_colors;
    int m_level = -1;
    bool m_selectable = true;
    std::vector<CSafeguardLayout::SCell> m_marks;
    ChoiceHandler m_onChoice;
};
