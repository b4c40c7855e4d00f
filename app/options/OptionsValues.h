#pragma once

#include <QString>

#include <array>
#include <map>
#include <span>

#include "spelling/SpellingOptions.h"

class CSettingsStore;
class CSpellingManager;

// The numbered settings the Options sheet edits.
namespace OptionSettings {
constexpr int REVIEW_WARNING_DEFAULT = 5;
constexpr int HELP_FACILITY = 8;
constexpr int HELP_USE_SIMPLE_INTERFACE = 9;
constexpr int HELP_DISABLE_SUB_TOPICS = 11;
constexpr int RISK_MODEL_WARNING = 13;
constexpr int RISK_MODEL_SYNC_CHECK = 14;
constexpr int RISK_MODEL_SYNC_CHECK_SECURITY = 15;
constexpr int AUTO_SAVE_FILE_ENABLE = 16;
constexpr int AUTO_SAVE_FILE_MINUTES = 17;
constexpr int AUTO_SAVE_FILE_PROMPT = 18;
constexpr int NUMBERED_ITEMS_IN_ANALYSIS = 25;
constexpr int UNSPECIFIED_ITEM_TEXT = 26;
constexpr int DICTIONARY_SYNC_CHECK = 30;
constexpr int DICTIONARY_SYNC_CHECK_NO_PROMPT = 31;
constexpr int WELCOME_DIALOG = 33;
constexpr int SPLASH = 34;
constexpr int FACTOR1_AUTO_FILL = 35;
constexpr int FACTOR2_AUTO_FILL = 36;
constexpr int FACTOR3_AUTO_FILL = 37;
constexpr int NORMAL_COLOR = 38;
constexpr int READ_ONLY_COLOR = 39;
constexpr int INCOMPLETE_COLOR = 40;
constexpr int FILTERED_COLOR = 41;
constexpr int ACTIVE_COLOR = 43;
constexpr int GRID_FONT = 44;
constexpr int GUIDE_FONT = 45;
constexpr int OVER_ANALYSIS_WARNING = 52;
constexpr int OVER_ANALYSIS_COUNT = 53;
constexpr int SPEEDING_ANALYSIS_ALERT = 54;
constexpr int SPEEDING_ANALYSIS_COUNT = 55;
constexpr int FORCE_FIRST_RUN = 62;
constexpr int DEFAULT_LEAN_DATA_CONFIG = 73;
constexpr int DEFAULT_LEAN_DISTANCE_UNITS = 74;
constexpr int DELAY_INFO_ALERT = 75;
constexpr int DELAY_AUTO_ADD = 76;
constexpr int SUB_PROCESS_VIEW_ALERT = 78;
constexpr int SHARED_LIBRARY_MARK_ALERT = 79;
constexpr int CONFIRM_LOCKED_DICT_REPLACE = 82;
// Kept inverted on the Analysis page: list index 0 is the stored value 1.
constexpr int ADD_NEW_ITEMS_TO_DICTIONARY = 90;
constexpr int HYPERLINK_NO_PRE_PROCESSING = 94;
constexpr int FILE_SIZE_WARNING_COUNT = 96;
constexpr int FILE_SIZE_WARNING_MB = 97;
constexpr int FILE_SIZE_WARNING = 98;
} // namespace OptionSettings

// The values of every Options page, read before the sheet opens and edited by the pages as copies, so
// that OK writes back exactly what was read for a page the user never opened.
struct SOptionsValues
{
    // Number settings by id; 90 holds its list index (0 for a stored value other than 0).
    std::map<int, int> numbers;
    // Text settings by id (26, 44, 45).
    std::map<int, QString> texts;
    // The captions' factor names of the Assessment page.
    std::array<QString, 3> factorNames;
    // The spelling engine's options. The languages stay null until the Spelling page initialises: only a
    // page that found the engine's language writes the engine's options back.
    SSpellingOptions spelling;

    int &Number(int id) { return numbers[id]; }
    QString &Text(int id) { return texts[id]; }
};

// Reads every setting of the pages (with its built-in default when none is stored) and the spelling
// engine's options.
SOptionsValues ReadOptionValues(CSettingsStore &store, const CSpellingManager &spelling);

// Writes every setting back to the user's settings (not as an in-memory override), then the spelling
// options when the Spelling page found the engine's language. False when a setting could not be stored.
bool WriteOptionValues(const SOptionsValues &values, CSettingsStore &store, CSpellingManager &spelling);

// One setting of the pages: text or number, and whether the page shows it inverted.
struct SOptionSetting
{
    int id;
    bool text = false;
    bool inverted = false;
};

// Every setting of the pages in the order OK writes them; the grid colours come last, after the
// spelling options.
std::span<const SOptionSetting> OptionSettingsTable();
