#pragma once

#include <QList>

class CQVInfo;
class CRiskModel;

// What changes in an analysis when its risk scoring system is replaced. The hazards hold factor
// levels as level indexes of the system, so a new system either takes levels over factor by factor
// (a mapping from the conversion) or keeps them where they still fit.

// The after-reduction slot of factors 1-3 of a system: the factor's place among the factors scored
// again after reduction, 0 when it is not scored again.
struct SAfterReductionSlots
{
    int slot[3] = {0, 0, 0};

    static SAfterReductionSlots Of(const CRiskModel &system);
};

// Gives every hazard under root the levels of the old factors the mapping names: entry i (0-based)
// holds the old factor (1-3) whose levels new factor i+1 takes over, or 0. Levels before and after
// reduction that no entry reaches, and levels the new system cannot hold, become -1 (unset).
void RemapHazardLevels(
    CQVInfo &root, const SAfterReductionSlots &oldSlots, const CRiskModel &newSystem, const QList<quint32> &mapping);

// Unsets (-1) every hazard level under root that system cannot hold: a factor it does not have or a
// level past the factor's level count. Returns how many levels were unset.
int ClearLevelsBeyondSystem(CQVInfo &root, const CRiskModel &system);

// Applies the working copy of the risk scoring system tab to the document's system when the sheet
// ends with OK. Nothing happens when the copy is empty or equal to the document's system (false).
// Otherwise the document's system becomes the copy and the hazards follow: re-mapped by a non-empty
// mapping, else kept where the new system can hold them. Returns true: the caller announces the
// change of the analysis's system.
bool ApplyRiskScoringSystem(
    CQVInfo &root, CRiskModel &documentSystem, const CRiskModel &workingCopy, const QList<quint32> &mapping);
