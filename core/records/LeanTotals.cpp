/*
 * Counts the sub-processes of the open analysis and sums their two lean values, per type and
 * overall, then gives single figures as text. RecalculateLeanTotals fills one static record that
 * FormatCompletionValue reads, so a change to the analysis shows only after the next
 * recalculation; before the first one the figures are zero.
 */
#include "core/records/LeanTotals.h"

#include <array>

#include "core/records/CurrentAnalysis.h"
#include "core/records/LeanValues.h"
#include "core/records/SubProcessInfo.h"

namespace {

struct LeanTotal
{
    int count = 0;
    double sum1 = 0;
    double sum2 = 0;
};

struct LeanTotals
{
    std::array<LeanTotal, SUB_PROCESS_TYPE_COUNT> byType;
    LeanTotal overall;
};

LeanTotals &Totals()
{
    static LeanTotals totals;
    return totals;
}

} // namespace

void RecalculateLeanTotals()
{
    LeanTotals &totals = Totals();
    // Cleared before the root is looked up, so without an analysis root the totals read zero, not
    // the previous sums.
    totals = {};
    if (const CQVInfo *root = GetCurrentAnalysis().GetAnalysisRoot()) {
        const CQVChildArray &children = root->GetChildren();
        for (int k = 0; k < children.GetSize(); ++k) {
            // Only direct children of the root are looked at; a null entry or another kind of item
            // casts to null and is skipped.
            const auto *subProcess = dynamic_cast<const CSubProcessInfo *>(children.GetAtPhysical(k));
            if (!subProcess)
                continue;
            const CSubProcessData &data = subProcess->GetData();
            LeanTotal &total = totals.byType[size_t(data.GetType())];
            ++total.count;
            total.sum1 += data.GetAnalysisValue(1);
            total.sum2 += data.GetAnalysisValue(2);
        }
    }
    for (const LeanTotal &total : totals.byType) {
        totals.overall.count += total.count;
        totals.overall.sum1 += total.sum1;
        totals.overall.sum2 += total.sum2;
    }
}

void FormatCompletionValue(int n, int type, QString &text)
{
    if (type < -1 || type >= SUB_PROCESS_TYPE_COUNT)
        return;
    const LeanTotal &total = type == -1 ? Totals().overall : Totals().byType[size_t(type)];
    if (n == 0)
        text = QString::number(total.count);
    else if (n == 1 || n == 2)
        text = FormatLeanValueFixed(n, float(n == 1 ? total.sum1 : total.sum2));
}
