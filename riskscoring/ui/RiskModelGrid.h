#pragma once

#include <functional>

#include "platform/grid/GridView.h"

// The grid window of the risk scoring system editor: no headers (its labels are cells of its own),
// the right button acting as the left so that it makes the cell under the pointer current, and its
// owner told of every new width so that the columns share it.
class CRiskModelGrid final : public CGridView
{
    Q_OBJECT

public:
    static constexpr int IDC_GRID = 1369;

    explicit CRiskModelGrid(CGridCore &grid, QWidget *parent = nullptr);

    void SetWidthChanged(std::function<void(int width)> changed) { m_widthChanged = std::move(changed); }
    // Ends a cell edit in progress, keeping what was typed, so that reading the grid sees it.
    void CommitEdit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void(int width)> m_widthChanged;
};
