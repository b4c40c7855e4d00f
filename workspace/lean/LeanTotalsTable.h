#pragma once

#include <QString>

#include <array>

// The texts of the lean view's totals table: three rows (value 1, the counts, value 2) of ten
// columns: the row's label, the seven types in button order (Operations, Transport, Inspect, Delay,
// Store, Document, Other), all types together, and the unit. Values are shown as the list shows them,
// in the user's locale.
constexpr int LEAN_TOTALS_ROWS = 3;
constexpr int LEAN_TOTALS_COLUMNS = 10;
using LeanTotalsTexts = std::array<std::array<QString, LEAN_TOTALS_COLUMNS>, LEAN_TOTALS_ROWS>;

// The sub-process type shown in column 1-7 (types 1-6, then type 0).
int LeanTotalsColumnType(int column);

// The labels and units of the open analysis's configuration with the sums of its sub-processes, as
// RecalculateLeanTotals last computed them.
LeanTotalsTexts BuildLeanTotalsTexts();
