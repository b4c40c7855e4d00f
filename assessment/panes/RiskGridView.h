#pragma once

#include <utility>

#include "platform/grid/GridView.h"

// The view of a risk pane's grid: the kit's headers and scroll bars hidden (row 1 holds the titles),
// no selection of its own, Tab leaving it, and the grid's rows and columns fitted to the view's size
// by the given function whenever the view is resized.
class CRiskGridView final : public CGridView
{
    Q_OBJECT

public:
    using FitFunction = std::function<void(int width, int height)>;

    CRiskGridView(CGridCore &grid, int id, const QString &name, QWidget *parent);
    void SetFit(FitFunction fit) { m_fit = std::move(fit); }
    // Parks the current cell in the corner, so that the next click on any level moves it.
    void Park();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // From the parked corner the arrow keys enter the grid at the hazard's level, or its first level.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::pair<int, int> EntryCell() const;

    FitFunction m_fit;
};
