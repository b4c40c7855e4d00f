#pragma once

// Which details pane the page shows after the current cell moved, from the pane group of the new
// column: the shown pane is hidden first when its group differs; the same group keeps its pane and
// only loads it again.
struct SPaneSwitch
{
    // The pane shown so far is hidden (its group differs).
    bool hideShown = false;
    // The group of the pane to show and load; 0 when the column has no pane.
    int group = 0;
    // The pane's managed controls are enabled (else disabled).
    bool enable = false;
};

// shownGroup: the group of the pane shown now (0 none); columnGroup: the new column's pane group;
// hasPane: whether a pane of that group exists; rowHasHazard: the new row has a hazard. A safeguard
// pane stays disabled while its risk level is read-only.
SPaneSwitch ChoosePane(
    int shownGroup, int columnGroup, bool hasPane, bool rowHasHazard, bool initialReadOnly, bool finalReadOnly);

// Whether a pane group is one of the details panes under the grid (the navigation pane and the
// section bar are not: they are always there).
bool IsDetailsPaneGroup(int group);
