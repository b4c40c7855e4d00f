#pragma once

#include <QString>

#include <memory>

#include "core/records/AnalysisInfo.h"
#include "core/records/CurrentAnalysis.h"
#include "core/records/HazardInfo.h"
#include "core/services/LocaleService.h"
#include "core/settings/ScopedSettingsStore.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportRecords.h"
#include "riskscoring/RiskModel.h"

class CRiskModel;

// The open analysis of a test: a process or product root the test fills, installed with its risk
// scoring system, a fixed locale and private settings for the lifetime of the object.
class CReportTestAnalysis final : public ICurrentAnalysis
{
public:
    // resource: a built-in system (277 three factors, 374 two factors, 283 computed values).
    CReportTestAnalysis(bool process, unsigned resource = 277);
    ~CReportTestAnalysis() override;

    const CQVInfo *GetAnalysisRoot() const override { return root.get(); }
    int GetLeanDataConfig() const override { return 0; }
    int GetLeanDistanceUnits() const override { return 3; }

    CQVInfo *Add(CQVInfo &parent, std::unique_ptr<CQVInfo> item);
    CQVInfo *SubProcess(const QString &name);
    CQVInfo *User(CQVInfo &parent, const QString &name);
    CQVInfo *Task(CQVInfo &user, const QString &name);
    CHazardInfo *Hazard(CQVInfo &task, const QString &category, const QString &name);

    // A context over this analysis for a report of the catalogue.
    SReportContext Context(int reportId = 0);

    CScopedSettingsStore settings;
    CScopedLocaleService locale;
    std::unique_ptr<CAnalysisInfo> root;
    CRiskModel model;
    CReportSettings reportSettings;
    CReportFilter filter;

private:
    ICurrentAnalysis *m_previous;
};

// A level index of a factor, found by its name; fails the test when the name is not there.
int LevelOf(const CRiskModel &model, int phase, int factor, const QString &name);
