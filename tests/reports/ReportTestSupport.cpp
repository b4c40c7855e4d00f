/*
 * Builds the analysis that a report test runs on. The constructor makes the object the current
 * analysis, creates its root and publishes its risk model through a callback; the destructor takes
 * both back. In between, a test hangs items under the root, and Context() gathers the present
 * state into the input of a report.
 */
#include "tests/reports/ReportTestSupport.h"

#include <gtest/gtest.h>

#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "reports/ReportCatalog.h"
#include "riskscoring/BuiltInRiskModels.h"

using namespace Qt::Literals::StringLiterals;

// m_previous is declared last, so the object is installed only after its other members exist. The
// root is still null at that moment and is set in the body.
CReportTestAnalysis::CReportTestAnalysis(bool process, unsigned resource)
    : m_previous(InstallCurrentAnalysis(this))
{
    if (process) {
        root = std::make_unique<CProcessAnalysisInfo>();
        root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    } else {
        root = std::make_unique<CProductAnalysisInfo>();
        root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    }
    root->SetName(u"Press line"_s);
    EXPECT_TRUE(LoadRiskModelResource(model, resource, u"Test system"_s));
    InstallCurrentRiskModelSource([this] { return &model; });
    reportSettings.m_unspecifiedItemText = u"<None>"_s;
    reportSettings.m_analysisType = root->GetApplication();
}

CReportTestAnalysis::~CReportTestAnalysis()
{
    // The callback points into this object, so it is cleared before the members go. Restoring
    // m_previous means that nested objects must end in reverse order of creation.
    InstallCurrentRiskModelSource({});
    InstallCurrentAnalysis(m_previous);
}

CQVInfo *CReportTestAnalysis::Add(CQVInfo &parent, std::unique_ptr<CQVInfo> item)
{
    // Ownership moves into the tree; callers get a plain pointer that they must not delete.
    return parent.AddChild(std::move(item), false);
}

CQVInfo *CReportTestAnalysis::SubProcess(const QString &name)
{
    return Add(*root, std::make_unique<CSubProcessInfo>(name, 0));
}

CQVInfo *CReportTestAnalysis::User(CQVInfo &parent, const QString &name)
{
    return Add(parent, std::make_unique<CUserInfo>(name, 0));
}

CQVInfo *CReportTestAnalysis::Task(CQVInfo &user, const QString &name)
{
    return Add(user, std::make_unique<CTaskInfo>(name, 0));
}

CHazardInfo *CReportTestAnalysis::Hazard(CQVInfo &task, const QString &category, const QString &name)
{
    return static_cast<CHazardInfo *>(Add(task, std::make_unique<CHazardInfo>(name, QString(), category, 0)));
}

SReportContext CReportTestAnalysis::Context(int reportId)
{
    SReportContext context;
    context.reportId = reportId;
    CReportCatalog catalog(false);
    catalog.GetCategory(reportId, context.category);
    catalog.GetTableFlags(reportId, context.tableFlags);
    unsigned variant = 0;
    catalog.GetVariant(reportId, variant);
    // This writes to the shared reportSettings, and the context only points to it, so a later call
    // for another report also changes the sort mode seen through an earlier context.
    reportSettings.m_sortMode = int(variant);
    context.settings = &reportSettings;
    context.filter = &filter;
    context.analysis = root.get();
    context.riskModel = &model;
    context.checklist = &GetDynamicChecklist();
    context.showPostAssessment = settings.Store().GetNumber(23) != 0;
    return context;
}

int LevelOf(const CRiskModel &model, int phase, int factor, const QString &name)
{
    for (int index = 0;; ++index) {
        QString text;
        // There is no level count to ask for: the first index that GetInfo refuses ends the
        // search, with -1 as the result.
        if (!model.GetInfo(8, phase, factor, index, &text)) {
            ADD_FAILURE() << "no level " << name.toStdString();
            return -1;
        }
        if (text == name)
            return index;
    }
}
