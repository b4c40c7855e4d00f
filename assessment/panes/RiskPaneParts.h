#pragma once

#include "assessment/RiskGridCells.h"

// What the risk factor panes and the safeguard panes share.

class CDetailsPaneDlg;
class QPushButton;
class QWidget;

// The column at the right of a risk pane: the hidden "?" button and the "RSS" button, which shows the
// risk scoring system view. Returns the "RSS" button.
QPushButton *AddRiskPaneButtons(CDetailsPaneDlg &pane, QWidget *grid);
// Shows the "RSS" button with its picture and tip.
void SetUpRssButton(QPushButton *button);
// The desktop's highlight and button colours, as the grids mark and fill with them.
RiskGridCells::SColors DesktopRiskGridColors(const QWidget &widget);
