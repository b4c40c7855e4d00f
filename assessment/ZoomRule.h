#pragma once

#include <QString>

#include <optional>

// The assessment grid's magnification: the presets the zoom menu and dialog offer, and the custom
// percent the dialog takes.
namespace ZoomRule {
constexpr int MIN_PERCENT = 25;
constexpr int MAX_PERCENT = 400;
// The presets in the order the dialog and the menu list them.
constexpr int PRESETS[] = {200, 150, 125, 100, 75};
constexpr int PRESET_COUNT = 5;

// The position of zoom among the presets; -1 for a custom zoom.
int PresetIndex(int percent);
// What the dialog's custom field starts with: the remembered custom percent, else the current zoom.
int InitialCustomPercent(int current, int rememberedCustom);
// The custom field's text as a percent; empty when it is no integer from MIN_PERCENT to MAX_PERCENT.
std::optional<int> ParseCustomPercent(const QString &text);
// The custom field's arrows: the percent one step up (delta 1) or down (-1), never outside what the
// dialog accepts. A field that holds no integer steps from the nearest end of the range.
int StepCustomPercent(const QString &text, int delta);
} // namespace ZoomRule

// The zoom menu of the page's zoom button: the presets, the zoom dialog and the remembered custom zoom.
namespace ZoomMenu {
constexpr int ZOOM_200 = 32965;
constexpr int ZOOM_100 = 32966;
constexpr int ZOOM_75 = 32967;
constexpr int CUSTOM_DIALOG = 32970;
constexpr int CUSTOM_REMEMBERED = 32971;
constexpr int ZOOM_150 = 32972;
constexpr int ZOOM_125 = 32975;
// The preset commands in the menu's order (that of ZoomRule::PRESETS).
constexpr int PRESET_COMMANDS[] = {ZOOM_200, ZOOM_150, ZOOM_125, ZOOM_100, ZOOM_75};

// The percent a preset command chooses; 0 for another command.
int PresetOfCommand(int command);
// The command whose item carries the check mark at zoom percent: a preset's, else the remembered one.
int CheckedCommand(int percent);
} // namespace ZoomMenu
