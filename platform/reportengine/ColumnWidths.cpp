#include "platform/reportengine/ColumnWidths.h"

#include <algorithm>
#include <numeric>

std::vector<double> FitColumnWidths(const std::vector<double> &shares, const std::vector<double> &minimums, double total)
{
    const size_t count = shares.size();
    std::vector<double> widths(count, 0);
    const double needed = std::accumulate(minimums.begin(), minimums.end(), 0.0);
    if (needed >= total) {
        // The widest give way first: every minimum above a cap is cut to it, the cap chosen so that
        // the widths fill total, and the short words of the other columns stay whole.
        std::vector<double> sorted = minimums;
        std::sort(sorted.begin(), sorted.end());
        double below = 0; // the minimums under the cap
        double cap = 0;
        for (size_t i = 0; i < count; ++i) {
            cap = (total - below) / double(count - i);
            if (cap <= sorted[i])
                break;
            below += sorted[i];
        }
        for (size_t i = 0; i < count; ++i)
            widths[i] = std::min(minimums[i], cap);
        return widths;
    }
    // Fixing a column at its minimum leaves less for the others, which may push another below its
    // own: repeat until no column changes (at most once per column).
    std::vector<bool> fixed(count, false);
    for (bool changed = true; changed;) {
        changed = false;
        double left = total;
        double shareSum = 0;
        for (size_t i = 0; i < count; ++i) {
            if (fixed[i])
                left -= minimums[i];
            else
                shareSum += shares[i];
        }
        for (size_t i = 0; i < count; ++i) {
            if (fixed[i]) {
                widths[i] = minimums[i];
                continue;
            }
            widths[i] = shareSum > 0 ? left * shares[i] / shareSum : 0;
            if (widths[i] < minimums[i]) {
                fixed[i] = true;
                changed = true;
            }
        }
    }
    return widths;
}
