#pragma once

#include <QString>

#include "platform/grid/GridTypes.h"

class CGridCore;
class CRiskModelBase;

// What the risk factor grids and the safeguard grid share: their check-box cell control, their
// colours, their information text, and the set-up of the grid core they draw into.
namespace RiskGridCells {

constexpr int CHECK_BOX_CONTROL = 354;
constexpr GridColor WHITE = 0xFFFFFF;
// The title row when no level of the system has a colour of its own.
constexpr GridColor LIGHT_GREY = 0xC0C0C0;

// The desktop's colours the grids mark and fill with, given by the window that shows them.
struct SColors
{
    GridColor highlight = 0x308CC6;
    GridColor highlightedText = 0xFFFFFF;
    GridColor buttonFace = 0xEFEFEF;
};

// A colour as risk scoring systems keep it (0x00BBGGRR), as the grid takes it (0xRRGGBB).
GridColor FromColorRef(quint32 colorRef);
// The level's colour, white when the system gives none.
GridColor LevelColor(const CRiskModelBase &model, int phase, int factor, int index);

// The tip of the title cells: the system's name, description and last-modified time.
QString InfoText(const CRiskModelBase &model);

// A pane's grid: no undo, no read-only protection (its cells are read-only to the user only), the
// kit's header row and column at size 0, the check-box control registered, and size rows x cols.
void PrepareGrid(CGridCore &grid, int rows, int cols);

} // namespace RiskGridCells
