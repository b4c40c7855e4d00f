/*
 * Proposes which factor of the old scoring system feeds each factor of the new one.
 * ConvertFactorsOf reads the factors of either system, ConvertCandidates lists and grades the
 * possible sources for one target, and DefaultConvertChoices picks one per target, then drops weak
 * picks that collide. Source factors are numbered from 1 in the results, leaving 0 for no choice,
 * while list positions start at 0.
 */
#include "riskscoring/ConvertDefaultChoice.h"

#include "riskscoring/RiskModel.h"

QList<SConvertFactor> ConvertFactorsOf(const CRiskModel &system)
{
    QList<SConvertFactor> factors;
    const int count = system.GetInfo(1, 1, 0, 0, nullptr);
    for (int k = 1; k <= count; ++k) {
        SConvertFactor factor;
        system.GetInfo(5, 1, k, 0, &factor.title);
        factor.levelCount = system.GetInfo(10, 1, k, 0, nullptr);
        factors.append(factor);
    }
    return factors;
}

QList<SConvertCandidate> ConvertCandidates(
    const QList<SConvertFactor> &source, const QList<SConvertFactor> &target, int targetIndex)
{
    QList<SConvertCandidate> candidates;
    if (targetIndex < 0 || targetIndex >= target.size())
        return candidates;
    const SConvertFactor &wanted = target.at(targetIndex);
    const QString wantedUpper = wanted.title.toUpper();
    for (int k = 0; k < source.size(); ++k) {
        const SConvertFactor &offered = source.at(k);
        if (offered.levelCount != wanted.levelCount)
            continue;
        unsigned bits = 0;
        if (k == targetIndex)
            bits |= ConvertMatch::SAME_POSITION;
        if (offered.title.compare(wanted.title, Qt::CaseInsensitive) == 0)
            bits |= ConvertMatch::SAME_TITLE;
        const QString offeredUpper = offered.title.toUpper();
        // Equal titles set this bit as well, giving 2 + 4 = 6 or more. An empty title counts as
        // contained in any other.
        if (offeredUpper.contains(wantedUpper) || wantedUpper.contains(offeredUpper))
            bits |= ConvertMatch::TITLE_CONTAINS;
        candidates.append({k + 1, bits});
    }
    return candidates;
}

QList<int> DefaultConvertChoices(const QList<SConvertFactor> &source, const QList<SConvertFactor> &target)
{
    QList<SConvertCandidate> choices;
    for (int row = 0; row < target.size(); ++row) {
        SConvertCandidate chosen;
        // Once a containing title is found, later candidates can replace it only with an equal
        // title. For target "Severity" and sources "Severity of harm", "Exposure", "Severity" with
        // equal level counts, the choice goes 1, stays 1, then becomes 3.
        bool keepContaining = false;
        for (const SConvertCandidate &candidate : ConvertCandidates(source, target, row)) {
            if (candidate.matchBits & ConvertMatch::SAME_TITLE) {
                chosen = candidate;
                break;
            }
            if (keepContaining)
                continue;
            chosen = candidate;
            keepContaining = (candidate.matchBits & ConvertMatch::TITLE_CONTAINS) != 0;
        }
        // Appended even without candidates (factor 0), so that choices keeps one entry per target
        // row.
        choices.append(chosen);
    }

    QList<int> result;
    for (int row = 0; row < choices.size(); ++row) {
        const SConvertCandidate &choice = choices.at(row);
        bool keep = (choice.matchBits & (ConvertMatch::SAME_TITLE | ConvertMatch::TITLE_CONTAINS)) != 0;
        if (!keep) {
            keep = true;
            // Compares with the first-pass choices, not with result, so row order has no
            // influence: two weak rows that both name source 3 both become 0.
            for (int other = 0; other < choices.size(); ++other) {
                if (other != row && choices.at(other).sourceFactor == choice.sourceFactor)
                    keep = false;
            }
        }
        result.append(keep ? choice.sourceFactor : 0);
    }
    return result;
}
