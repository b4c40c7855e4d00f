#include "assessment/ZoomRule.h"

#include <algorithm>

namespace ZoomRule {

int PresetIndex(int percent)
{
    for (int k = 0; k < PRESET_COUNT; ++k) {
        if (PRESETS[k] == percent)
            return k;
    }
    return -1;
}

int InitialCustomPercent(int current, int rememberedCustom)
{
    return rememberedCustom != 0 ? rememberedCustom : current;
}

std::optional<int> ParseCustomPercent(const QString &text)
{
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    if (!ok || percent < MIN_PERCENT || percent > MAX_PERCENT)
        return std::nullopt;
    return percent;
}

int StepCustomPercent(const QString &text, int delta)
{
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    if (!ok)
        return delta > 0 ? MIN_PERCENT : MAX_PERCENT;
    return std::clamp(percent + delta, MIN_PERCENT, MAX_PERCENT);
}

} // namespace ZoomRule

namespace ZoomMenu {

int PresetOfCommand(int command)
{
    for (int k = 0; k < ZoomRule::PRESET_COUNT; ++k) {
        if (PRESET_COMMANDS[k] == command)
            return ZoomRule::PRESETS[k];
    }
    return 0;
}

int CheckedCommand(int percent)
{
    const int preset = ZoomRule::PresetIndex(percent);
    return preset >= 0 ? PRESET_COMMANDS[preset] : CUSTOM_REMEMBERED;
}

} // namespace ZoomMenu
