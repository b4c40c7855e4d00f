/*
 * Checks the list reports, whose rows come from the checklist, and the sub-process table, which
 * can also come from the analysis. The fixture fills one checklist, and the tests mostly compare
 * text dumps of the tables built from it. Related tables are joined by ids, so their dumps must
 * agree. In a dump a dash is a cell that was never set, and a blank is an empty text.
 */
#include <gtest/gtest.h>

#include "core/records/SubProcessInfo.h"
#include "core/services/MemoryChecklist.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportTables.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A checklist with two hazard categories (one without hazards), three users (one without tasks),
// risk reduction methods and sub-processes with details; one hazard is marked as deleted.
class ListTablesTest : public testing::Test
{
protected:
    ListTablesTest()
        : analysis(true)
    {
        CMemoryChecklist &c = checklist.Get();
        c.SetFirstName(u"Tasks"_s);
        c.AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
        c.AddItem(ChecklistLists::HAZARDS, u"Noise"_s, false);
        c.AddItem(ChecklistLists::HAZARDS, u"Electrical"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Shearing"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Electrical"_s, u"Shock"_s, false);
        // A marked hazard stays in the checklist but is left out of the report, so Shearing is
        // missing from the expected rows.
        c.SetMarkFlag(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Shearing"_s, true);

        // Users have no categories, so they are added under a single item with an empty name, as
        // the sub-processes are below.
        c.AddItem(ChecklistLists::USERS, QString(), false);
        for (const QString &user : {u"Operator"_s, u"Cleaner"_s, u"Fitter"_s})
            c.AddSubItem(ChecklistLists::USERS, QString(), user, false);
        // A user's tasks are kept under the user's name followed by a backslash and Tasks. Cleaner
        // gets no such item and therefore has no tasks.
        c.AddItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Run"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Clean"_s, false);
        c.AddItem(ChecklistLists::TASKS, u"Fitter\\Tasks"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Fitter\\Tasks"_s, u"Clean"_s, false);

        c.AddItem(4, u"Guards"_s, false);
        c.AddSubItem(4, u"Guards"_s, u"Fixed guard"_s, false);

        c.AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
        c.AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, false);
        c.SetSubItemAttributeAt(ChecklistLists::SUB_PROCESSES, QString(), 0, u"Details"_s, u"500 t"_s);
    }

    CReportTestAnalysis analysis;
    // The builders receive a context but not this checklist, so it has to stay alive for the whole
    // test.
    CScopedMemoryChecklist checklist;
};

} // namespace

TEST_F(ListTablesTest, HazardReportKeepsCategoryPositionsUnderItsFilter)
{
    CReportDataObject categories;
    CReportDataObject hazards;
    ASSERT_TRUE(BuildHazardListTables(analysis.Context(16), categories, hazards));
    EXPECT_EQ(categories.Dump(), u"Categories\nCategoryID | Category\n0 | Mechanical\n1 | Noise\n2 | Electrical\n"_s);
    // Shock refers to category 2 because Noise keeps position 1 even without hazards.
    EXPECT_EQ(hazards.Dump(),
        u"Hazards\nReportID | CategoryID | Hazard | Description\n0 | 0 | Crushing | \n0 | 2 | Shock | \n"_s);

    analysis.filter.m_flags = CReportFilter::HAZARD_CATEGORIES;
    analysis.filter.m_hazardCategories = {u"Electrical"_s};
    ASSERT_TRUE(BuildHazardListTables(analysis.Context(16), categories, hazards));
    // The id stays 2 although one category is left, so ids are checklist positions and not row
    // numbers.
    EXPECT_EQ(categories.Dump(), u"Categories\nCategoryID | Category\n2 | Electrical\n"_s);
    EXPECT_EQ(hazards.GetRowCount(), 1);

    // A category without hazards lists nothing: no records.
    analysis.filter.m_hazardCategories = {u"Noise"_s};
    EXPECT_FALSE(BuildHazardListTables(analysis.Context(16), categories, hazards));
    CReportDataObject category;
    // The Noise filter is still set, yet three rows are expected: this report does not apply it
    // and needs no hazards.
    EXPECT_TRUE(BuildCategoryTable(analysis.Context(17), category));
    EXPECT_EQ(category.GetRowCount(), 3);
}

TEST_F(ListTablesTest, TaskReportGivesUsersWithoutTasksAnIdButNoRow)
{
    CReportDataObject objects[4];
    CReportDataObject *pointers[4] = {&objects[0], &objects[1], &objects[2], &objects[3]};
    ASSERT_TRUE(BuildTaskListTables(analysis.Context(15), pointers));
    // Each row joins a user and a task by id. Cleaner uses up user id 2 without a row, so Fitter
    // is 3, and both users who have Clean point to task 2.
    EXPECT_EQ(objects[0].Dump(),
        u"TaskMain\nReportID | ProductTypeID | UserID | TaskID\n0 | 0 | 1 | 1\n0 | 0 | 1 | 2\n0 | 0 | 3 | 2\n"_s);
    EXPECT_EQ(objects[1].Dump(), u"ProductType\nProductTypeID | ProductType\n0 | Product/Process\n"_s);
    EXPECT_EQ(objects[2].Dump(), u"Users\nUserID | User\n1 | Operator\n2 | Cleaner\n3 | Fitter\n"_s);
    EXPECT_EQ(objects[3].Dump(), u"Tasks\nTaskID | Task\n1 | Run\n2 | Clean\n"_s);

    analysis.filter.m_flags = CReportFilter::LIST_USERS;
    // Cleaner matches the filter but has no tasks, so no main row is left and the build returns
    // false.
    analysis.filter.m_users = {u"Cleaner"_s};
    EXPECT_FALSE(BuildTaskListTables(analysis.Context(15), pointers));
}

TEST_F(ListTablesTest, UserAndSolutionLists)
{
    CReportDataObject users;
    CReportDataObject columns;
    ASSERT_TRUE(BuildUserListTables(analysis.Context(14), users, columns));
    EXPECT_EQ(users.Dump(),
        u"Users\nReportID | User1 | User2 | User3\n0 | Operator |  | \n0 | Cleaner |  | \n0 | Fitter |  | \n"_s);
    EXPECT_EQ(columns.Dump(), u"Columns\nReportID | Column1 | Column2 | Column3\n0 | User | - | -\n"_s);

    CReportDataObject categories;
    CReportDataObject solutions;
    ASSERT_TRUE(BuildSolutionListTables(analysis.Context(18), categories, solutions));
    EXPECT_EQ(solutions.Dump(), u"Solutions\nReportID | CategoryID | Solution\n0 | 0 | Fixed guard\n"_s);
}

TEST_F(ListTablesTest, SubProcessTablesFromChecklistOrAnalysis)
{
    CReportDataObject table;
    ASSERT_TRUE(BuildSubProcessTable(analysis.Context(13), table));
    EXPECT_EQ(table.Dump(),
        u"SubProcs\nReportID | SubProc | Details | Reserved1 | Reserved2 | Reserved3 | Reserved4\n"
        "0 | Press | 500 t | - | - | - | -\n"_s);

    auto *press = static_cast<CSubProcessInfo *>(analysis.SubProcess(u"Press"_s));
    press->GetData().SetType(1);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 1:02:05.
    press->GetData().SetAnalysisValue(1, 3725);
    press->GetData().SetCompletionPercent(50);
    analysis.SubProcess(u"Oven"_s);
    ASSERT_TRUE(BuildSubProcessTable(analysis.Context(7), table));
    // Press still shows 500 t, the text entered in the checklist. Oven is not among the fixture's
    // entries and gets no type or values here, so it falls back to Other with blanks.
    EXPECT_EQ(table.Dump(),
        u"SubProcs\nReportID | SubProc | Details | Reserved1 | Reserved2 | Reserved3 | Reserved4\n"
        "0 | Press | 500 t | Operations | 1:02:05 |  | 50%\n"
        "0 | Oven |  | Other |  |  | \n"_s);
}
