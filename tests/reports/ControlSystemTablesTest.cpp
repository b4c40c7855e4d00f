/*
 * Checks the report tables built from an analysis's control systems and from its alternative
 * method record. Each test fills a CReportTestAnalysis, passes its context to a builder and reads
 * the resulting CReportDataObject back as text. An object is used for several builds in a row, so
 * the expected values also show that a build replaces the earlier rows.
 */
#include <gtest/gtest.h>

#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/TaskInfo.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportTables.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins a column's cells from top to bottom, so one string checks both values and row order. A
// blank cell leaves nothing between its commas.
QString Column(const CReportDataObject &object, const QString &name)
{
    QStringList cells;
    const int column = object.FindColumn(name);
    for (int row = 0; row < object.GetRowCount(); ++row)
        cells.append(object.GetCell(row, column).toString());
    return cells.join(u',');
}

} // namespace

TEST(ControlSystemTables, OnlyNotApplicableMeansNoRecords)
{
    CReportTestAnalysis analysis(true);
    CReportDataObject table;
    EXPECT_FALSE(BuildCSATable(analysis.Context(23), table));
}

TEST(ControlSystemTables, PassesOverAllAndEachGroupSortedIgnoringCase)
{
    CReportTestAnalysis analysis(true);
    analysis.root->SetControlSystemMethod(2);
    const CRiskModel *safety = GetBuiltInSafetyRiskModel(2, true);
    ASSERT_TRUE(safety && safety->IsLoaded());
    CCSAList &systems = analysis.root->GetControlSystems();
    CCSAInfo *light = systems.AddNew(nullptr);
    light->SetName(u"light curtain"_s);
    // Zero is a real level, not a missing one: three zeros are enough to give the light curtain a
    // risk, while the gate switch gets just its first factor.
    light->m_factor1 = light->m_factor2 = light->m_factor3 = 0;
    CCSAInfo *gate = systems.AddNew(nullptr);
    gate->SetName(u"Gate switch"_s);
    gate->m_factor1 = 0;
    CCSASetInfo *group = analysis.root->GetControlSystemGroups().AddNamed(u"Cell"_s);
    group->GetMembers().Add(quint32(light->GetId()));
    group->GetMembers().Add(quint32(gate->GetId()));

    CQVInfo *user = analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s);
    CHazardInfo *direct = analysis.Hazard(*analysis.Task(*user, u"Run"_s), u"Mechanical"_s, u"Crushing"_s);
    direct->m_controlSystems.AddCopy(*light, false);
    direct->m_assignedCSAId = light->GetId();
    CHazardInfo *grouped = analysis.Hazard(*user->GetChildren().GetAt(0), u"Mechanical"_s, u"Shearing"_s);
    grouped->m_controlSystems.AddCopy(*light, false);
    grouped->m_controlSystems.AddCopy(*gate, false);
    grouped->m_assignedCSAId = group->GetId();
    grouped->m_assignedGroupName = u"Cell"_s;

    CReportDataObject table;
    ASSERT_TRUE(BuildCSATable(analysis.Context(23), table));
    EXPECT_EQ(table.GetColumnCount(), 24);
    EXPECT_EQ(Column(table, u"Name"_s), u"Gate switch,light curtain,Gate switch,light curtain"_s);
    EXPECT_EQ(Column(table, u"Reserved5"_s), u"All Control Systems,All Control Systems,Cell,Cell"_s);
    EXPECT_EQ(Column(table, u"Reserved6"_s), u",,(1 hazard association(s)),(1 hazard association(s))"_s);
    // The light curtain counts 1 although two hazards hold a copy of it, because the second hazard
    // is assigned to the group's id. That one appears in the group's association text instead.
    EXPECT_EQ(Column(table, u"HazardCount"_s), u"0,1,0,1"_s);
    EXPECT_EQ(Column(table, u"Reserved7"_s), u"1,1,1,1"_s);
    EXPECT_EQ(Column(table, u"Reserved1"_s), u"2,2,2,2"_s);
    // The expected name comes from the risk model, so the check follows its wording. An empty name
    // would make rows with and without a risk look alike.
    const QString risk = RiskLevelName(safety, 1, ComputeRisk(safety, 1, {0, 0, 0}).level);
    EXPECT_FALSE(risk.isEmpty());
    // The gate switch lacks factors 2 and 3: no risk, white.
    EXPECT_EQ(Column(table, u"Risk"_s), u",%1,,%1"_s.arg(risk));
    EXPECT_EQ(Column(table, u"RiskColor"_s), u"16777215,16777215,16777215,16777215"_s);

    analysis.filter.m_flags = CReportFilter::INITIAL_RISK | CReportFilter::CONTROL_SYSTEM_NAMES;
    // The gate switch has no risk and drops out, while the still empty name list shuts nothing
    // out, so the light curtain's two rows remain.
    analysis.filter.m_initialRisk = {0, 20};
    ASSERT_TRUE(BuildCSATable(analysis.Context(23), table));
    EXPECT_EQ(Column(table, u"Name"_s), u"light curtain,light curtain"_s);
    // Both filters must be met: the gate switch passes by name but has no risk, and the light
    // curtain has a risk but another name.
    analysis.filter.m_controlSystems = {u"Gate switch"_s};
    EXPECT_FALSE(BuildCSATable(analysis.Context(23), table));
}

TEST(AltMethodTables, UntouchedRecordAndLetterCodes)
{
    CReportTestAnalysis analysis(false);
    CReportDataObject table;
    ASSERT_TRUE(BuildAltMethodTable(analysis.Context(24), table));
    ASSERT_EQ(table.GetColumnCount(), 1 + 12 + 19 + 30 + 1 + 20);
    EXPECT_EQ(Column(table, u"RAData"_s), u"a"_s);
    EXPECT_EQ(Column(table, u"CSData"_s), u"a"_s);
    EXPECT_EQ(Column(table, u"JustData"_s), QString());
    EXPECT_EQ(Column(table, u"TaskUser7"_s), u"TaskUser7"_s);
    EXPECT_EQ(Column(table, u"TaskMore"_s), u"TaskMore"_s);
    EXPECT_EQ(Column(table, u"ReservedData12"_s), u"ReservedData12"_s);
    EXPECT_EQ(Column(table, u"ReservedData11"_s), QString());

    CAltMethodInfo &am = analysis.root->GetAltMethod();
    // The letter does not simply follow the index: 0, 2 and 13 would count to a, c and n, but aln
    // is expected. Likewise, the eight exclusivity entries give five letters.
    am.Justification[0] = am.Justification[2] = am.Justification[13] = 1;
    am.Exclusivity = {1, 1, 1, 1, 1, 1, 1, 1};
    am.Evaluation[6] = am.Evaluation[7] = 1;
    am.RiskAssessmentSeparate = 1;
    am.RiskAssessment[3] = 1;
    am.QualificationsAttached = 1;
    am.ReviewOther = 1;
    // The 100 characters are cut to 61 plus three dots, 64 in all.
    am.EvaluationExplanation = QString(100, u'e');
    ASSERT_TRUE(BuildAltMethodTable(analysis.Context(24), table));
    EXPECT_EQ(Column(table, u"JustData"_s), u"aln"_s);
    EXPECT_EQ(Column(table, u"ExclData"_s), u"acefh"_s);
    EXPECT_EQ(Column(table, u"CSEvalData"_s), u"gh"_s);
    EXPECT_EQ(Column(table, u"RAData"_s), u"bf"_s);
    EXPECT_EQ(Column(table, u"ReviewData"_s), u"d"_s);
    EXPECT_EQ(Column(table, u"CSEvalString1"_s), QString(61, u'e') + u"..."_s);
}

TEST(AltMethodTables, TasksFromTheRecordOrTheTaggedTasks)
{
    CReportTestAnalysis analysis(true);
    CQVInfo *user = analysis.User(*analysis.SubProcess(u"Press"_s), u"Operator"_s);
    analysis.Task(*user, u"Run"_s);
    static_cast<CTaskInfo *>(analysis.Task(*user, u"Clean"_s))->SetSelected(1);
    CReportDataObject table;
    ASSERT_TRUE(BuildAltMethodTasksTable(analysis.Context(25), table));
    EXPECT_EQ(table.Dump(), u"AMTasksMain\nReportID | Subprocess | User | Task\n0 | Press | Operator | Clean\n"_s);

    CAltMethodInfo &am = analysis.root->GetAltMethod();
    // Manual selection ignores the tagged tasks and uses the record's own list. While that is
    // empty the build still succeeds with no rows, unlike the control system table, which returns
    // false.
    am.ManualTaskSelection = 1;
    ASSERT_TRUE(BuildAltMethodTasksTable(analysis.Context(25), table));
    EXPECT_EQ(table.GetRowCount(), 0);
    am.Tasks.push_back(std::make_unique<CAMTaskInfo>(u"Weld"_s, QString(), QString()));
    ASSERT_TRUE(BuildAltMethodTasksTable(analysis.Context(25), table));
    EXPECT_EQ(table.Dump(), u"AMTasksMain\nReportID | Subprocess | User | Task\n0 |  |  | Weld\n"_s);
}
