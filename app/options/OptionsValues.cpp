/*
 * Moves the option values between the settings store, the spelling engine and one SOptionsValues.
 * A single table drives both directions: reading walks it once, writing walks it twice with the
 * spelling options in between. A setting missing from the table is therefore neither read nor
 * written.
 */
#include "app/options/OptionsValues.h"

#include "core/settings/SettingsStore.h"
#include "spelling/SpellingManager.h"

using namespace OptionSettings;

namespace {

// A bare id is a plain number; the first flag marks text, the second an inverted number. The order
// here is the write order within each of the two passes.
constexpr SOptionSetting kSettings[] = {
    // General and Help
    {REVIEW_WARNING_DEFAULT},
    {HELP_FACILITY},
    {HELP_USE_SIMPLE_INTERFACE},
    {HELP_DISABLE_SUB_TOPICS},
    {RISK_MODEL_WARNING},
    {AUTO_SAVE_FILE_ENABLE},
    {AUTO_SAVE_FILE_MINUTES},
    {AUTO_SAVE_FILE_PROMPT},
    {WELCOME_DIALOG},
    {SPLASH},
    {FORCE_FIRST_RUN},
    {SUB_PROCESS_VIEW_ALERT},
    {FILE_SIZE_WARNING},
    {FILE_SIZE_WARNING_COUNT},
    {FILE_SIZE_WARNING_MB},
    // Library
    {RISK_MODEL_SYNC_CHECK},
    {RISK_MODEL_SYNC_CHECK_SECURITY},
    {DICTIONARY_SYNC_CHECK},
    {DICTIONARY_SYNC_CHECK_NO_PROMPT},
    {SHARED_LIBRARY_MARK_ALERT},
    {CONFIRM_LOCKED_DICT_REPLACE},
    // Assessment
    {UNSPECIFIED_ITEM_TEXT, true},
    {FACTOR1_AUTO_FILL},
    {FACTOR2_AUTO_FILL},
    {FACTOR3_AUTO_FILL},
    {HYPERLINK_NO_PRE_PROCESSING},
    // Analysis
    {NUMBERED_ITEMS_IN_ANALYSIS},
    {ADD_NEW_ITEMS_TO_DICTIONARY, false, true},
    {OVER_ANALYSIS_WARNING},
    {OVER_ANALYSIS_COUNT},
    {SPEEDING_ANALYSIS_ALERT},
    {SPEEDING_ANALYSIS_COUNT},
    // Lean Analysis
    {DEFAULT_LEAN_DATA_CONFIG},
    {DEFAULT_LEAN_DISTANCE_UNITS},
    {DELAY_INFO_ALERT},
    {DELAY_AUTO_ADD},
    // Fonts
    {GRID_FONT, true},
    {GUIDE_FONT, true},
    // Colors
    {NORMAL_COLOR},
    {READ_ONLY_COLOR},
    {INCOMPLETE_COLOR},
    {FILTERED_COLOR},
    {ACTIVE_COLOR},
};

// Relies on the colour ids lying together: 38 to 43 also spans 42, which the table does not list.
// A new setting with an id in this range would be written in the last pass.
bool IsColor(int id)
{
    return id >= NORMAL_COLOR && id <= ACTIVE_COLOR;
}

// A value absent from the maps is written as empty text or 0. The inversion comes after that
// default, so an absent inverted setting is stored as 1.
bool WriteSetting(const SOptionsValues &values, const SOptionSetting &setting, CSettingsStore &store)
{
    if (setting.text) {
        const auto found = values.texts.find(setting.id);
        const QString text = found != values.texts.end() ? found->second : QString();
        return store.SetValue(setting.id, nullptr, &text);
    }
    const auto found = values.numbers.find(setting.id);
    int number = found != values.numbers.end() ? found->second : 0;
    if (setting.inverted)
        number = number == 0 ? 1 : 0;
    return store.SetValue(setting.id, &number, nullptr);
}

} // namespace

std::span<const SOptionSetting> OptionSettingsTable()
{
    return kSettings;
}

SOptionsValues ReadOptionValues(CSettingsStore &store, const CSpellingManager &spelling)
{
    SOptionsValues values;
    for (const SOptionSetting &setting : kSettings) {
        if (setting.text) {
            QString text;
            store.GetValue(setting.id, nullptr, &text);
            values.texts[setting.id] = text;
            continue;
        }
        int number = 0;
        store.GetValue(setting.id, &number, nullptr);
        // Stored 1 becomes index 0 and stored 0 becomes index 1. Any other stored number, say 5,
        // also becomes 0 and goes back as 1.
        values.numbers[setting.id] = setting.inverted ? (number == 0 ? 1 : 0) : number;
    }
    values.spelling = SSpellingOptions::Read(spelling);
    // Cleared after Read, because WriteOptionValues takes a non-null initialLanguage as the sign
    // that the spelling options may be applied.
    values.spelling.initialLanguage = values.spelling.language = nullptr;
    return values;
}

bool WriteOptionValues(const SOptionsValues &values, CSettingsStore &store, CSpellingManager &spelling)
{
    bool written = true;
    for (const SOptionSetting &setting : kSettings) {
        // WriteSetting stands before the && so that it still runs after an earlier failure; the
        // other way round, one failed setting would keep the rest from being stored.
        if (!IsColor(setting.id))
            written = WriteSetting(values, setting, store) && written;
    }
    if (values.spelling.initialLanguage)
        values.spelling.Apply(spelling);
    for (const SOptionSetting &setting : kSettings) {
        if (IsColor(setting.id))
            written = WriteSetting(values, setting, store) && written;
    }
    return written;
}
