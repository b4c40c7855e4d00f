/*
 * Prepares the analysis and loads six safety models before a test body runs, and gives tests
 * direct access to hazards and stored factor levels.
 */
#include "tests/controlsystems/CSATestSupport.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/CSAInfo.h"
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
    // Collects addresses, so a write through the list changes the analysis itself.
    ForEachHazard(*m_analysis, [&hazards](CHazardInfo &hazard) { hazards.append(&hazard); });
    return hazards;
}

void Score(CCSAInfo &record, qint32 f1, qint32 f2, qint32 f3, qint32 f4)
{
    record.m_factor1 = f1;
    record.m_factor2 = f2;
    record.m_factor3 = f3;
    record.m_factor4 = f4;
}
