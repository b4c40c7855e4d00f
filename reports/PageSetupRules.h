#pragma once

#include <array>

// The page setup's orientation and margins: margins are kept for the page as the user sees it, so
// turning the page swaps left with top and right with bottom; "Use Report Default" shows every report
// in its own orientation and locks the choice.
struct SPageSetupState
{
    static constexpr int PORTRAIT = 1;
    static constexpr int LANDSCAPE = 2;

    int orientation = PORTRAIT;
    std::array<int, 4> margins{}; // thousandths of an inch: left, top, right, bottom
    bool useReportDefault = false;
    int reportOrientation = PORTRAIT;

    bool operator==(const SPageSetupState &other) const = default;
};

// The state the dialog opens in: the report's orientation while "Use Report Default" is on, else the
// printer's (portrait when there is no printer).
SPageSetupState StartPageSetup(
    bool useReportDefault, int reportOrientation, int printerOrientation, std::array<int, 4> margins);

// The user picks an orientation: a change swaps the margins.
void ChooseOrientation(SPageSetupState &state, int orientation);

// "Use Report Default" ticked or cleared; ticking it turns the page to the report's orientation.
void SetUseReportDefault(SPageSetupState &state, bool on);

// Whether "Portrait" and "Landscape" can be chosen.
inline bool OrientationChoosable(const SPageSetupState &state)
{
    return !state.useReportDefault;
}
