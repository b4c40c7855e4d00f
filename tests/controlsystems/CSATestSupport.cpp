#include "tests/controlsystems/CSATestSupport.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "riskscoring/BuiltInRiskModels.h"

CSATest::CSATest()
    : m_analysis(MachineryAnalysis())
{
    for (const int type : {0, 1, 2, 5, 6, 7})
        GetBuiltInSafetyRiskModel(type, true);
}

QList<CHazardInfo *> CSATest::Hazards() const
{
    QList<CHazardInfo *> hazards;
    ForEachHazard(*m_analysis, [&hazards](CHazardInfo &hazard) { hazards.append(&hazard); });
    return hazards;
}
