#pragma once

#include <QList>

class CAnalysisInfo;
class CRiskModel;
struct SAnalysisInformation;

// What OK of the "Analysis Properties" sheet does to the open analysis: writes the information tabs'
// values back, then applies the risk scoring system tab's working copy with its factor mapping (the
// copy is empty when the tab was never shown). When the system changed, the change of the analysis's
// system is announced (mask 2) before the caller announces the edited properties (mask 4). Cancel
// calls nothing, so it changes nothing.
void CommitAnalysisProperties(CAnalysisInfo &analysis,
    const SAnalysisInformation &info,
    CRiskModel &documentSystem,
    const CRiskModel &workingCopy,
    const QList<quint32> &mapping);
