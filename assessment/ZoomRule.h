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
