/*
 * Checks the list of help viewers in both directions: a stored value gives the item to select, and
 * the selected item gives the value to store at OK.
 */
#include <gtest/gtest.h>

#include "app/options/HelpViewerChoices.h"
#include "tests/support/QtPrinters.h"

namespace {

struct SViewerCase
{
    const char *label;
    bool ieFound;
    bool netscapeFound;
    int stored;
    int index; // shown
    int confirmed; // stored again at OK with the shown item
};

// Positions depend on what was found: a stored 3 is item 2 when both browsers exist, but item 1
// when only Netscape does. A stored browser that is missing shows item 0, so OK stores 1 in its
// place. An unknown value selects nothing, and -1 comes back as -1.
const SViewerCase kViewerCases[] = {
    {"default_browser", false, false, 1, 0, 1},
    {"explorer_missing_shows_default", false, false, 2, 0, 1},
    {"netscape_missing_shows_default", true, false, 3, 0, 1},
    {"explorer_found", true, true, 2, 1, 2},
    {"netscape_only", false, true, 3, 1, 3},
    {"netscape_after_explorer", true, true, 3, 2, 3},
    {"unknown_value_selects_nothing", true, true, 7, -1, -1},
    {"zero_selects_nothing", false, false, 0, -1, -1},
};

TEST(HelpViewerChoices, ShowsAndStoresTheBrowsersFound)
{
    for (const SViewerCase &c : kViewerCases) {
        SCOPED_TRACE(c.label);
        const std::vector<SHelpViewerChoice> choices = HelpViewerChoices(c.ieFound, c.netscapeFound);
        // Each bool adds 0 or 1 to the default entry, which is in the list even when no browser is
        // found.
        ASSERT_EQ(choices.size(), 1u + c.ieFound + c.netscapeFound);
        EXPECT_EQ(choices[0].text, QStringLiteral("Use default browser"));
        const int index = HelpViewerIndex(choices, c.stored);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(HelpViewerValue(choices, index), c.confirmed);
    }
}

} // namespace
