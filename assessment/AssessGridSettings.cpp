/*
 * Reads the grid's colours, texts, switches and stored column widths from the settings store into
 * one structure. The result is a copy, so later changes in the store show only after another Read.
 */
#include "assessment/AssessGridSettings.h"

#include "core/settings/SettingsStore.h"

namespace {

constexpr int SHOW_POST_ASSESSMENT = 23;
constexpr int NUMBERED_ITEMS = 24;
constexpr int UNSPECIFIED_ITEM_TEXT = 26;
// First of three consecutive settings: 35, 36 and 37 for factors 1, 2 and 3.
constexpr int FACTOR1_AUTO_FILL = 35;
constexpr int NORMAL_COLOR = 38;
constexpr int READ_ONLY_COLOR = 39;
constexpr int INCOMPLETE_COLOR = 40;
constexpr int FILTERED_COLOR = 41;
constexpr int DISABLED_COLOR = 42;
constexpr int ACTIVE_COLOR = 43;
constexpr int IGNORE_READ_ONLY_RISK = 51;
constexpr int HYPERLINK_NO_PRE_PROCESSING = 94;
// Must equal the number under which AssessColumnWidths saves, or stored widths are not found.
constexpr int COLUMN_WIDTH = 132;
// Column ids run from 1 to 35.
constexpr int LAST_COLUMN_ID = 35;

} // namespace

SAssessGridSettings SAssessGridSettings::Read(CSettingsStore &store)
{
    SAssessGridSettings settings;
    settings.normalColor = quint32(store.GetNumber(NORMAL_COLOR));
    settings.readOnlyColor = quint32(store.GetNumber(READ_ONLY_COLOR));
    settings.incompleteColor = quint32(store.GetNumber(INCOMPLETE_COLOR));
    settings.filteredColor = quint32(store.GetNumber(FILTERED_COLOR));
    settings.disabledColor = quint32(store.GetNumber(DISABLED_COLOR));
    settings.activeColor = quint32(store.GetNumber(ACTIVE_COLOR));
    settings.unspecifiedText = store.GetText(UNSPECIFIED_ITEM_TEXT);
    settings.ignoreReadOnlyRisk = store.GetNumber(IGNORE_READ_ONLY_RISK) != 0;
    for (int k = 0; k < 3; ++k)
        settings.autoFill[size_t(k)] = store.GetNumber(FACTOR1_AUTO_FILL + k) != 0;
    settings.showPostAssessment = store.GetNumber(SHOW_POST_ASSESSMENT) != 0;
    settings.numberedItems = store.GetNumber(NUMBERED_ITEMS) != 0;
    settings.hyperlinkNoPreProcessing = store.GetNumber(HYPERLINK_NO_PRE_PROCESSING) != 0;
    // A column with an id above LAST_COLUMN_ID would have its width saved but never read back, so
    // the limit must grow with the ids.
    for (int id = 1; id <= LAST_COLUMN_ID; ++id) {
        const int width = store.GetNumber(COLUMN_WIDTH, id);
        // Only -1 counts as no stored width and leaves the id out of the map; a stored 0 is kept.
        if (width != -1)
            settings.storedWidths.insert(id, width);
    }
    return settings;
}
