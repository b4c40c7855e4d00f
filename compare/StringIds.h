#pragma once

// Texts of the version compare in the string table (resources/strings/compare.txt).
constexpr unsigned IDS_COMPARE_ONLY_IN = 651;
constexpr unsigned IDS_COMPARE_DIFFERENT_SIZES = 652;
constexpr unsigned IDS_COMPARE_IDENTICAL = 653;
constexpr unsigned IDS_COMPARE_SAME_SIZE = 655;
constexpr unsigned IDS_COMPARE_NOT_FOUND = 660;
