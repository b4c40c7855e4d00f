/*
 * Keeps the orientation and margins of the page setup consistent while the user changes them.
 * StartPageSetup makes the state, and later turns go through ChooseOrientation so that the margins
 * follow.
 */
#include "reports/PageSetupRules.h"

#include <utility>

namespace {

// Any value but LANDSCAPE counts as portrait, 0 included.
int Normalized(int orientation)
{
    return orientation == SPageSetupState::LANDSCAPE ? SPageSetupState::LANDSCAPE : SPageSetupState::PORTRAIT;
}

} // namespace

SPageSetupState StartPageSetup(
    bool useReportDefault, int reportOrientation, int printerOrientation, std::array<int, 4> margins)
{
    SPageSetupState state;
    state.useReportDefault = useReportDefault;
    state.reportOrientation = Normalized(reportOrientation);
    state.orientation = useReportDefault ? state.reportOrientation : Normalized(printerOrientation);
    state.margins = margins;
    return state;
}

void ChooseOrientation(SPageSetupState &state, int orientation)
{
    orientation = Normalized(orientation);
    // Without this return, choosing the current orientation again would swap the margins: 750, 500
    // would become 500, 750 on an unturned page.
    if (orientation == state.orientation)
        return;
    std::swap(state.margins[0], state.margins[1]);
    std::swap(state.margins[2], state.margins[3]);
    state.orientation = orientation;
}

void SetUseReportDefault(SPageSetupState &state, bool on)
{
    state.useReportDefault = on;
    if (on)
        ChooseOrientation(state, state.reportOrientation);
}
