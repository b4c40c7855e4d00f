#pragma once

#include <QString>

// Totals of the lean view over the sub-processes of the open analysis: per sub-process type (0-6) and
// over all, the number of sub-processes and the sums of both lean values. Every caller sees the totals
// of the last RecalculateLeanTotals.

void RecalculateLeanTotals();

// n = 0: the count ("%d"); n = 1 or 2: the sum of that value as tables show it. type -1 is the total
// over all types. Any other n or type leaves text as it is.
void FormatCompletionValue(int n, int type, QString &text);
