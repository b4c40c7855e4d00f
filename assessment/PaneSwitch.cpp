/*
 * Works out from plain values, without touching a window, which details pane to hide, load and
 * enable after the current cell moves.
 */
#include "assessment/PaneSwitch.h"

#include "assessment/PaneControlTable.h"

bool IsDetailsPaneGroup(int group)
{
    return (group >= PaneGroup::GENERAL_TASK && group <= PaneGroup::REFERENCES) || group == PaneGroup::CONTROL_SYSTEM;
}

SPaneSwitch ChoosePane(
    int shownGroup, int columnGroup, bool hasPane, bool rowHasHazard, bool initialReadOnly, bool finalReadOnly)
{
    SPaneSwitch choice;
    choice.group = IsDetailsPaneGroup(columnGroup) && hasPane ? columnGroup : PaneGroup::NONE;
    // Going from group 2 to a navigation column gives group 0 and hides pane 2; staying in group 2
    // hides nothing.
    choice.hideShown = shownGroup != PaneGroup::NONE && shownGroup != choice.group;
    const bool readOnlyRisk = (choice.group == PaneGroup::INITIAL_SAFEGUARD && initialReadOnly)
        || (choice.group == PaneGroup::FINAL_SAFEGUARD && finalReadOnly);
    choice.enable = choice.group != PaneGroup::NONE && rowHasHazard && !readOnlyRisk;
    return choice;
}
