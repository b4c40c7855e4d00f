#pragma once

#include <vector>

// Widths of a band's columns that add up to total: each column gets its share of total, except that
// a column narrower than its minimum (its widest word or title word) gets that minimum, and the
// others share what is left by their shares. When the minimums alone exceed total, the widest
// minimums are cut down to one width that makes the columns fill total (their longest words then
// break inside), so that the short words of the others stay whole.
std::vector<double> FitColumnWidths(const std::vector<double> &shares, const std::vector<double> &minimums, double total);
