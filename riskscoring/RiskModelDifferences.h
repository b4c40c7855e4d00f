#pragma once

#include <vector>

class CRiskModel;

// The rows of the synchronisation summary between the analysis's copy of a risk scoring system and
// the library's file of the same name: the string-table texts, in the order they are listed. Which
// copy was modified later comes first; then the name (letter case ignored), a note when only the
// modification date differs, and one row per differing aspect. With compareSecurity false the
// read-only marks and passwords are left out.
std::vector<unsigned> RiskModelDifferenceRows(
    const CRiskModel &analysis, const CRiskModel &library, bool compareSecurity);
