/*
 * Stores the edited texts first, then replaces the scoring system and adapts the hazard levels to
 * it, broadcasting ANALYSIS_INFO only if the system was really replaced.
 */
#include "analysisinfo/AnalysisProperties.h"

#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/HazardRemap.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ChangeNotification.h"

void CommitAnalysisProperties(CAnalysisInfo &analysis,
    const SAnalysisInformation &info,
    CRiskModel &documentSystem,
    const CRiskModel &workingCopy,
    const QList<quint32> &mapping)
{
    info.WriteBack(analysis);
    if (ApplyRiskScoringSystem(analysis, documentSystem, workingCopy, mapping))
        BroadcastChange(ChangeKinds::ANALYSIS_INFO);
}
