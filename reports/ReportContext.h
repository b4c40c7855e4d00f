#pragma once

#include <QString>

#include <array>

class CAnalysisInfo;
class CReportFilter;
class CReportSettings;
class CRiskModelBase;
class IDynamicChecklist;

// What the table fillers of one report read: the report, its settings and filter, the open analysis
// (null when none), its risk scoring system, the active checklist and the one setting that changes
// what the tables hold.
struct SReportContext
{
    int reportId = 0;
    unsigned category = 0;
    unsigned tableFlags = 0;
    const CReportSettings *settings = nullptr;
    const CReportFilter *filter = nullptr;
    const CAnalysisInfo *analysis = nullptr;
    const CRiskModelBase *riskModel = nullptr;
    IDynamicChecklist *checklist = nullptr;
    bool showPostAssessment = true;
};

// The risk of one phase's factor levels: a level once every factor the system has is set (so a
// one-factor system gets one as soon as its factor is), as the grid and the text rendering compute it.
struct SRiskResult
{
    int level = -1; // -1 not assessed
    int value = -1; // hundredths; -1 when the system computes no values or there is no level
};
SRiskResult ComputeRisk(const CRiskModelBase *model, int phase, const std::array<qint32, 3> &levels);

// Whether the system computes risk values.
bool ComputesValues(const CRiskModelBase *model);
// Name and colour (0x00BBGGRR) of a risk level of a phase; empty and white for none.
QString RiskLevelName(const CRiskModelBase *model, int phase, int level);
quint32 RiskLevelColor(const CRiskModelBase *model, int phase, int level);
// Name of a factor's level (empty for -1).
QString FactorLevelName(const CRiskModelBase *model, int phase, int factor, int level);
// A value in hundredths as "%.02f" text (whole numbers "%d"), and as its sortable form.
QString RiskValueText(const CRiskModelBase *model, int hundredths);
QString RiskValueSortText(const CRiskModelBase *model, int hundredths);
// The sort key of the Risk Level Report: "A" unassessed, "B" + level, or the sortable value.
QString RiskSortKey(const CRiskModelBase *model, const SRiskResult &risk);

constexpr double WHITE_COLOR = 16777215;
