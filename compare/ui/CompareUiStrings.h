#pragma once

// Texts of the compare viewer and of Compare Versions in the string table
// (resources/strings/compare.txt).
constexpr unsigned IDS_COMPARE_SELECT_FILE = 503;
constexpr unsigned IDS_COMPARE_CAPTION = 504;
constexpr unsigned IDS_COMPARE_PAGE_FOOTER = 677;
constexpr unsigned IDS_COMPARE_NO_MORE_CHANGES = 678;
constexpr unsigned IDS_COMPARE_NO_PREVIOUS_CHANGES = 679;
constexpr unsigned IDS_COMPARE_SCANNING = 685;
constexpr unsigned IDS_COMPARE_LEGEND_CURRENT = 690;
constexpr unsigned IDS_COMPARE_LEGEND_OTHER = 691;
constexpr unsigned IDS_COMPARE_LEGEND_BOTH = 692;
constexpr unsigned IDS_COMPARE_DEFAULT_HEADER = 693;
constexpr unsigned IDS_COMPARE_WINDOW_TITLE = 694;
