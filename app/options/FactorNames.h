#pragma once

#include <QString>

#include <array>

class CRiskModelList;

// The names that complete the Assessment page's "Factor n (%s)" captions: the before-reduction factor
// titles of the open analysis's risk scoring system ("current"), or of the library's default system
// when no analysis is open or none is current ("default"). A system without a third factor gives the
// third caption "Not applicable to the <word> risk scoring system". The list's current system is the
// same afterwards.
std::array<QString, 3> ReadFactorNames(CRiskModelList &list, bool placeholderShown);
