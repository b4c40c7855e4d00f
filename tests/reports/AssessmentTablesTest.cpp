/*
 * Builds the seven report tables of a risk analysis and compares them with expected text, then
 * checks the person filter that feeds them. Tests change the analysis, filter or settings, call
 * Build with the context of a report variant, and read the result through Column or Dump. The main
 * table has a row per hazard, or a placeholder where a task, user or sub-process has nothing below
 * it, and its ids point into the lookup tables. Reserved1 shows how rows were numbered, Reserved2
 * their place in the analysis.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <memory>

#include "base/AnsiCodePage.h"
#include "core/records/TaskInfo.h"
#include "core/services/MemoryChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportFilterModel.h"
#include "reports/ReportTables.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The seven assessment tables of one build.
struct SAssessmentTables
{
    // Index 0 is the main table; 1 to 6 are the lookups for sub-processes, users, tasks, hazard
    // categories, hazards and statuses.
    CReportDataObject objects[7];
    // These point into this object's own array, so a copied struct would still point at the tables
    // of the one it was copied from.
    CReportDataObject *pointers[7] = {
        &objects[0], &objects[1], &objects[2], &objects[3], &objects[4], &objects[5], &objects[6]};

    bool Build(const SReportContext &context) { return BuildAssessmentTables(context, pointers); }
    const CReportDataObject &Main() const { return objects[0]; }
    // Joins one column from top to bottom with commas. Blank cells keep their place, so ",B,A,,"
    // is five rows, of which the second and third hold text.
    QString Column(const QString &name) const
    {
        QStringList cells;
        const int column = Main().FindColumn(name);
        for (int row = 0; row < Main().GetRowCount(); ++row) {
            const QVariant &cell = Main().GetCell(row, column);
            cells.append(cell.typeId() == QMetaType::Double ? QString::number(cell.toDouble()) : cell.toString());
        }
        return cells.join(u',');
    }
};

// A process analysis: a press with an operator (a task without hazards, a task with two) and a cleaner
// without tasks, and an oven without users.
class AssessmentTablesTest : public testing::Test
{
protected:
    AssessmentTablesTest()
        : analysis(true)
    {
        const CRiskModel &m = analysis.model;
        CQVInfo *press = analysis.SubProcess(u"Press"_s);
        CQVInfo *op = analysis.User(*press, u"Operator"_s);
        analysis.Task(*op, u"Setup"_s);
        run = analysis.Task(*op, u"Run"_s);
        crushing = analysis.Hazard(*run, u"Mechanical"_s, u"Crushing"_s);
        crushing->m_cause = u"Ram descends"_s;
        // Levels count from 0, so these appear as S1, E1 and A1 and give R1; -1 marks a factor
        // that is not rated.
        crushing->m_initialLevels = {0, 0, 0};
        crushing->m_finalLevels = {0, 0, 0};
        crushing->m_status = CHazardInfo::STATUS_COMPLETE;
        crushing->m_statusDate = CHazardInfo::DaysFromDate(QDate(2026, 3, 9));
        crushing->m_personResponsible = u"Kim"_s;
        electric = analysis.Hazard(*run, u"Electrical"_s, u"Crushing"_s);
        // One rated factor of three shows as S2 but gives no risk level, which the filter and sort
        // key tests rely on.
        electric->m_initialLevels = {1, -1, -1};
        electric->m_status = CHazardInfo::STATUS_ONGOING;
        // An on-going status shows its frequency in StatusAdd, where a complete one shows its
        // date; 1 appears as Weekly.
        electric->m_frequency = 1;
        analysis.User(*press, u"Cleaner"_s);
        analysis.SubProcess(u"Oven"_s);
        Q_UNUSED(m);
    }

    CReportTestAnalysis analysis;
    CQVInfo *run = nullptr;
    CHazardInfo *crushing = nullptr;
    CHazardInfo *electric = nullptr;
};

} // namespace

TEST_F(AssessmentTablesTest, WalksTheAnalysisWithPlaceholdersAndLookups)
{
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    EXPECT_EQ(tables.Main().GetColumnCount(), 33);
    // Reserved2 is a path of positions: 1-1-2-2 is the first sub-process, its first user, the
    // second task, the second hazard. Reserved1 counts rows and starts again at 1 for the cleaner
    // and for the oven. The oven has no user, so its path is just 2 and its UserID is 0.
    const QString expected = uR"(AssMain
ReportID | SubProcID | UserID | TaskID | CategoryID | HazardID | FailureMode | PreDim1 | PreDim2 | PreDim3 | PreRisk | PreRiskValue | ReductionMethods | StatusID | StatusAdd | PostDim1 | PostDim2 | PostDim3 | PostRisk | PostRiskValue | PersonResponsible | SortKey | Reserved1 | Reserved2 | Reserved3 | Reserved4 | Reserved5 | Reserved6 | Reserved7 | Reserved8 | Reserved9 | ReservedLong1 | ReservedLong2
0 | 1 | 1 | 1 | 0 | 0 |  |  |  |  |  |  |  | 0 |  |  |  |  |  |  |  | - | 1 | 1-1-1 | 16777215 | 16777215 |  |  |  |  |  |  | 
0 | 1 | 1 | 2 | 1 | 1 | Ram descends | S1 | E1 | A1 | R1 |  |  | 1 | 09.03.2026 | S1 | E1 | A1 | R1 |  | Kim | - | 2 | 1-1-2-1 | 16777215 | 16777215 |  |  |  |  |  |  | 
0 | 1 | 1 | 2 | 2 | 1 |  | S2 |  |  |  |  |  | 2 | Weekly |  |  |  |  |  |  | - | 3 | 1-1-2-2 | 16777215 | 16777215 |  |  |  |  |  |  | 
0 | 1 | 2 | 0 | 0 | 0 |  |  |  |  |  |  |  | 0 |  |  |  |  |  |  |  | - | 1 | 1-2 | 16777215 | 16777215 |  |  |  |  |  |  | 
0 | 2 | 0 | 0 | 0 | 0 |  |  |  |  |  |  |  | 0 |  |  |  |  |  |  |  | - | 1 | 2 | 16777215 | 16777215 |  |  |  |  |  |  | 
)"_s;
    EXPECT_EQ(tables.Main().Dump(), expected);
    EXPECT_EQ(tables.objects[1].Dump(), u"SubProcs\nSubProcID | SubProc\n0 | <None>\n1 | Press\n2 | Oven\n"_s);
    EXPECT_EQ(tables.objects[2].Dump(), u"Users\nUserID | User\n0 | <None>\n1 | Operator\n2 | Cleaner\n"_s);
    EXPECT_EQ(tables.objects[3].Dump(), u"Tasks\nTaskID | Task\n0 | <None>\n1 | Setup\n2 | Run\n"_s);
    EXPECT_EQ(tables.objects[4].Dump(), u"HazardCats\nCategoryID | Category\n0 | \n1 | Mechanical\n2 | Electrical\n"_s);
    // One name, two categories: one "Hazards" id.
    EXPECT_EQ(tables.objects[5].Dump(), u"Hazards\nHazardID | Hazard\n0 | <None>\n1 | Crushing\n"_s);
    // The status lookup lists five statuses although the rows use two of them; the task lookup, by
    // contrast, holds only tasks that reach the main table.
    EXPECT_EQ(tables.objects[6].Dump(),
        u"Statuses\nStatusID | Status\n0 | \n1 | Complete\n2 | On-going\n3 | In-process\n4 | TBD\n5 | Action Item\n"_s);
}

TEST_F(AssessmentTablesTest, EachRowGetsItsOwnStatusDate)
{
    // One status with two dates, one date with two statuses.
    CHazardInfo *burn = analysis.Hazard(*run, u"Thermal"_s, u"Burn"_s);
    burn->m_status = CHazardInfo::STATUS_COMPLETE;
    burn->m_statusDate = CHazardInfo::DaysFromDate(QDate(2025, 12, 1));
    CHazardInfo *scald = analysis.Hazard(*run, u"Thermal"_s, u"Scald"_s);
    scald->m_status = CHazardInfo::STATUS_ACTION_ITEM;
    scald->m_statusDate = crushing->m_statusDate;
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    // Seven rows: the Setup placeholder, the four hazards of Run, then Cleaner and Oven. A date
    // looked up by status alone would give Burn the date of Crushing.
    EXPECT_EQ(tables.Column(u"StatusAdd"_s), u",09.03.2026,Weekly,01.12.2025,09.03.2026,,"_s);
    EXPECT_EQ(tables.Column(u"Reserved1"_s), u"1,2,3,4,5,1,1"_s);
}

TEST_F(AssessmentTablesTest, PlaceholdersGiveWayToFilters)
{
    struct SCase
    {
        const char *label;
        unsigned flags;
        QStringList users;
        QList<unsigned> statuses;
        QString reserved2;
    };
    // The user filter keeps the placeholder of Setup, whose user matches, but drops the oven,
    // which has no user. An empty list skips the name test, yet the USERS flag still drops the
    // oven's row 2. Status numbers here are one below the StatusID column: 1 keeps the on-going
    // hazard, whose StatusID is 2.
    const SCase cases[] = {
        {"user_filter_keeps_task_placeholders", CReportFilter::USERS, {u"Operator"_s}, {}, u"1-1-1,1-1-2-1,1-1-2-2"_s},
        {"status_filter_drops_placeholders", CReportFilter::STATUSES, {}, {0, 1}, u"1-1-2-1,1-1-2-2"_s},
        {"status_filter_is_a_list", CReportFilter::STATUSES, {}, {1}, u"1-1-2-2"_s},
        {"empty_list_filters_nothing", CReportFilter::USERS, {}, {}, u"1-1-1,1-1-2-1,1-1-2-2,1-2"_s},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        analysis.filter = CReportFilter();
        analysis.filter.m_flags = c.flags;
        analysis.filter.m_users = c.users;
        analysis.filter.m_statuses = c.statuses;
        SAssessmentTables tables;
        ASSERT_TRUE(tables.Build(analysis.Context(0)));
        EXPECT_EQ(tables.Column(u"Reserved2"_s), c.reserved2);
    }
}

TEST_F(AssessmentTablesTest, FinalFiltersDropRowsAfterNumbering)
{
    analysis.filter.m_flags = CReportFilter::INITIAL_RISK;
    analysis.filter.m_initialRisk = {0, 3};
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    // The hazard rated on one factor only has no level and is dropped.
    EXPECT_EQ(tables.Column(u"Reserved2"_s), u"1-1-2-1"_s);
    EXPECT_EQ(tables.Column(u"Reserved1"_s), u"1"_s);

    analysis.filter = CReportFilter();
    analysis.filter.m_flags = CReportFilter::PERSONS;
    // An empty name in the list selects hazards without a responsible person. The hazard assigned
    // to Kim takes number 1 before it is dropped, so the electrical one keeps 2.
    analysis.filter.m_persons = {QString()};
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    EXPECT_EQ(tables.Column(u"Reserved2"_s), u"1-1-2-2"_s);
    // The placeholder of the task without hazards is skipped before it is numbered.
    EXPECT_EQ(tables.Column(u"Reserved1"_s), u"2"_s);

    analysis.filter = CReportFilter();
    analysis.filter.m_flags = CReportFilter::HAZARDS;
    // Matching ignores case, and category and name count together: both hazards are called
    // Crushing, so only the category tells them apart.
    analysis.filter.m_hazardFilterCategories = {u"ELECTRICAL"_s};
    analysis.filter.m_hazardFilterNames = {u"crushing"_s};
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    EXPECT_EQ(tables.Column(u"Reserved2"_s), u"1-1-2-2"_s);
    // The mechanical hazard is dropped before its category gets an id, so Electrical is 1 here and
    // not 2 as in the full build.
    EXPECT_EQ(tables.Column(u"CategoryID"_s), u"1"_s);
}

// Build returns false when no row is left, whether a filter removed them or the analysis holds
// nothing to list.
TEST_F(AssessmentTablesTest, NoRowFailsTheBuild)
{
    analysis.filter.m_flags = CReportFilter::USERS;
    analysis.filter.m_users = {u"Nobody"_s};
    SAssessmentTables tables;
    EXPECT_FALSE(tables.Build(analysis.Context(0)));

    CReportTestAnalysis empty(true);
    EXPECT_FALSE(tables.Build(empty.Context(0)));
}

TEST_F(AssessmentTablesTest, SortKeysFollowTheReportVariant)
{
    SAssessmentTables tables;
    // The Risk Level Report of a system without values: "A" unassessed, "B" for level 0.
    ASSERT_TRUE(tables.Build(analysis.Context(1)));
    EXPECT_EQ(tables.Column(u"SortKey"_s), u",B,A,,"_s);
    ASSERT_TRUE(tables.Build(analysis.Context(8)));
    EXPECT_EQ(tables.Column(u"SortKey"_s), u",5,4,,"_s);

    // Without the final assessment the initial risk sorts.
    crushing->m_finalLevels = {-1, -1, -1};
    // Crushing now counts as unassessed and gets A, though its initial levels are still rated.
    ASSERT_TRUE(tables.Build(analysis.Context(1)));
    EXPECT_EQ(tables.Column(u"SortKey"_s), u",A,A,,"_s);
    int off = 0;
    // With 0 stored under this number the key follows the initial levels {0, 0, 0}, which gives B
    // again.
    analysis.settings.Store().SetValue(23, &off, nullptr);
    ASSERT_TRUE(tables.Build(analysis.Context(1)));
    EXPECT_EQ(tables.Column(u"SortKey"_s), u",B,A,,"_s);
}

TEST(AssessmentTables, ComputedValuesGiveValueColumnsAndSortKeys)
{
    CReportTestAnalysis analysis(false, 283);
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    CHazardInfo *hazard = analysis.Hazard(*analysis.Task(*user, u"Run"_s), u"Mechanical"_s, u"Crushing"_s);
    hazard->m_initialLevels = {1, 1, -1};
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(1)));
    // ComputeRisk yields the raw number, and GetInfo turns it into the two texts expected in the
    // table: one shown in brackets in PreRiskValue, and one of 12 characters for sorting.
    const SRiskResult risk = ComputeRisk(&analysis.model, 1, hazard->m_initialLevels);
    ASSERT_GE(risk.value, 0);
    QString value;
    analysis.model.GetInfo(19, 1, risk.value, 0, &value);
    EXPECT_EQ(tables.Column(u"PreRiskValue"_s), u"(%1)"_s.arg(value));
    QString sortable;
    analysis.model.GetInfo(20, 1, risk.value, 0, &sortable);
    EXPECT_EQ(sortable.size(), 12);
    // No final levels are set yet, so the key stays empty; copying the initial levels into them
    // below gives the same risk and with it the sortable text.
    EXPECT_EQ(tables.Column(u"SortKey"_s), u""_s);
    hazard->m_finalLevels = hazard->m_initialLevels;
    ASSERT_TRUE(tables.Build(analysis.Context(1)));
    EXPECT_EQ(tables.Column(u"SortKey"_s), sortable);
    // A product analysis has no sub-processes.
    EXPECT_EQ(tables.Column(u"SubProcID"_s), u"0"_s);
    EXPECT_EQ(tables.objects[1].GetRowCount(), 1);
}

TEST_F(AssessmentTablesTest, LongTextsRunOnIntoReservedColumns)
{
    // 400 characters: 250 fill ReductionMethods, 64 go to Reserved6, and of the last 86 Reserved7
    // takes 61 and three dots, 64 again.
    crushing->m_measures = QString(250, u'a') + QString(64, u'b') + QString(86, u'c');
    CCSAInfo guard;
    guard.SetName(QString(40, u'g'));
    crushing->m_controlSystems.AddCopy(guard, false);
    crushing->m_assignedGroupName = QString(30, u'G');
    analysis.reportSettings.m_colorOption = 1;
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    const CReportDataObject &main = tables.Main();
    auto cell = [&main](const QString &column) { return main.GetCell(1, main.FindColumn(column)).toString(); };
    EXPECT_EQ(cell(u"ReductionMethods"_s), QString(250, u'a'));
    EXPECT_EQ(cell(u"Reserved6"_s), QString(64, u'b'));
    EXPECT_EQ(cell(u"Reserved7"_s), QString(61, u'c') + u"..."_s);
    // 30 + 2 + 40 + 1 gives 73 characters: 64 go into Reserved5 and the last 9 into Reserved8.
    const QString controlText = QString(30, u'G') + u" ["_s + QString(40, u'g') + u']';
    EXPECT_EQ(cell(u"Reserved5"_s), controlText.left(64));
    EXPECT_EQ(cell(u"Reserved8"_s), controlText.mid(64));
    // The next row does not inherit the run-on texts.
    EXPECT_EQ(main.GetCell(2, main.FindColumn(u"Reserved6"_s)).toString(), QString());
    // Colours are 0x00BBGGRR numbers as text; an unassessed level stays white.
    EXPECT_EQ(cell(u"Reserved3"_s), QString::number(RiskLevelColor(&analysis.model, 1, 0)));
    EXPECT_NE(cell(u"Reserved3"_s), u"16777215"_s);
    EXPECT_EQ(main.GetCell(2, main.FindColumn(u"Reserved3"_s)).toString(), u"16777215"_s);

    analysis.filter.m_flags = CReportFilter::CONTROL_SYSTEMS;
    // The filter list holds the assigned group's name, not the name of the guard.
    analysis.filter.m_controlSystems = {QString(30, u'G')};
    ASSERT_TRUE(tables.Build(analysis.Context(0)));
    EXPECT_EQ(tables.Column(u"Reserved2"_s), u"1-1-2-1"_s);
}

TEST_F(AssessmentTablesTest, AlternativeMethodTasksOnly)
{
    static_cast<CTaskInfo *>(run)->SetSelected(1);
    analysis.filter.m_flags = CReportFilter::TASKS;
    analysis.filter.m_altMethodTasksOnly = 1;
    SAssessmentTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(2)));
    // Reserved2 keeps the task's position 2 from the analysis, while the lookup below numbers Run
    // 1 because Setup does not enter it.
    EXPECT_EQ(tables.Column(u"Reserved2"_s), u"1-1-2-1,1-1-2-2"_s);
    EXPECT_EQ(tables.objects[3].Dump(), u"Tasks\nTaskID | Task\n0 | <None>\n1 | Run\n"_s);
}

// Names typed in two forms of the same letters (precomposed, or with combining tone marks as code page
// 1258 gives some of them back on opening) are one person: the Person(s) Responsible filter lists each
// once, in the language's order, and choosing one keeps every hazard of that person.
TEST(ReportPersonFilter, ANameTypedEitherWayIsOnePerson)
{
    // The default locale belongs to the whole process and decides the order of the names here, so
    // the old one is kept and put back at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    const CAnsiCodePage *vietnamese = CAnsiCodePage::Find(1258);
    ASSERT_NE(vietnamese, nullptr);
    // The two ways a file holds the name, as they read back.
    const QByteArray combiningBytes("L\xEA Hoa\xCCng Nam");
    const QByteArray precomposedBytes("L\xEA Ho\xE0ng Nam");
    const QString leCombining = vietnamese->Decode(combiningBytes.constData(), combiningBytes.size());
    const QString lePrecomposed = vietnamese->Decode(precomposedBytes.constData(), precomposedBytes.size());
    ASSERT_NE(leCombining, lePrecomposed);
    const QString nhung = u"Tr\u1EA7n Th\u1ECB H\u1ED3ng Nhung"_s;
    const QString nhungCombining = nhung.normalized(QString::NormalizationForm_D);
    ASSERT_NE(nhung, nhungCombining);

    CReportTestAnalysis analysis(false);
    CQVInfo *user = analysis.User(*analysis.root, u"V\u1EADn h\u00E0nh"_s);
    CQVInfo *task = analysis.Task(*user, u"C\u1EA5p ph\u00F4i"_s);
    // Six hazards but four people: two names come in both spellings, and the order here decides
    // which spelling is met first.
    const struct
    {
        QString hazard;
        QString person;
    } hazards[] = {{u"K\u1EB9t tay"_s, nhung},
        {u"\u0110i\u1EC7n gi\u1EADt"_s, leCombining},
        {u"Ch\u00E1y"_s, nhungCombining},
        {u"\u1ED2n"_s, lePrecomposed},
        {u"Ng\u00E3"_s, u"D\u01B0\u01A1ng Minh"_s},
        {u"\u1ED2n l\u1EDBn"_s, u"\u0110\u1EB7ng V\u0103n An"_s}};
    for (const auto &h : hazards)
        analysis.Hazard(*task, u"C\u01A1 kh\u00ED"_s, h.hazard)->m_personResponsible = h.person;

    CScopedMemoryChecklist checklist;
    CReportFilterModel model;
    model.Fill(analysis.root.get(), &analysis.model, checklist.Get(), true);
    SReportFilterRow *persons = model.Row(0x0400);
    ASSERT_NE(persons, nullptr);
    // Vietnamese orders \u0110 after D, before E; the form listed is the one met first.
    EXPECT_EQ(
        persons->values, (QStringList{u"D\u01B0\u01A1ng Minh"_s, u"\u0110\u1EB7ng V\u0103n An"_s, leCombining, nhung}));

    // The first choice is spelled as in the list, the second in the form the list leaves out; both
    // must lead to their person.
    for (const QString &chosen : {nhung, lePrecomposed}) {
        SCOPED_TRACE(chosen.toStdString());
        // The names start at firstValue, so the third one is firstValue + 2. The search compares
        // composed forms because lePrecomposed is listed as leCombining.
        persons->choice = persons->firstValue
            + int(std::find_if(persons->values.cbegin(), persons->values.cend(), [&chosen](const QString &value) {
                  return value.normalized(QString::NormalizationForm_C)
                      == chosen.normalized(QString::NormalizationForm_C);
              }) - persons->values.cbegin());
        const std::unique_ptr<CReportFilter> filter = model.BuildFilter(0);
        // One entry in the filter has to stand for both spellings, and so keep two rows below.
        ASSERT_EQ(filter->m_persons.size(), 1);
        analysis.filter = *filter;
        SAssessmentTables tables;
        ASSERT_TRUE(tables.Build(analysis.Context(0)));
        const QStringList kept = tables.Column(u"PersonResponsible"_s).split(u',');
        ASSERT_EQ(kept.size(), 2);
        for (const QString &person : kept)
            EXPECT_EQ(person.normalized(QString::NormalizationForm_C), chosen.normalized(QString::NormalizationForm_C));
        // The report shows each hazard's name as it is stored.
        EXPECT_TRUE(kept.contains(chosen));
    }
    DestroyReportCatalog();
    QLocale::setDefault(previous);
}
