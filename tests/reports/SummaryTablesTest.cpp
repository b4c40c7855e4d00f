/*
 * Builds the summary tables from small analyses made in memory and compares them as text. Each
 * test fills an analysis, adjusts its settings or filter, and runs the build through one helper,
 * which flattens the detail rows and the list of types into strings. Expected values therefore
 * depend on row order as well as on the counts.
 */
#include <gtest/gtest.h>

#include "reports/ReportDataObject.h"
#include "reports/ReportTables.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The pointers refer to this instance's own objects, so a copy would still point at the original's
// tables.
struct SSummaryTables
{
    CReportDataObject objects[3];
    CReportDataObject *pointers[3] = {&objects[0], &objects[1], &objects[2]};

    bool Build(const SReportContext &context) { return BuildSummaryTables(context, pointers); }
    // The "Data" rows of one type as "name=details" items.
    QString Lines(int type) const
    {
        QStringList lines;
        const CReportDataObject &data = objects[0];
        for (int row = 0; row < data.GetRowCount(); ++row) {
            // Column 2 holds the type number that links a detail row to a row of objects[2];
            // columns 4 and 6 hold its name and its count text.
            if (data.GetCell(row, 2).toInt() == type)
                lines.append(data.GetCell(row, 4).toString() + u'=' + data.GetCell(row, 6).toString());
        }
        return lines.join(u"; "_s);
    }
    QString Types() const
    {
        QStringList types;
        for (int row = 0; row < objects[2].GetRowCount(); ++row)
            types.append(objects[2].GetCell(row, 0).toString() + u' ' + objects[2].GetCell(row, 1).toString());
        return types.join(u", "_s);
    }
};

} // namespace

TEST(SummaryTables, CountsItemsLevelsChangesAndStatuses)
{
    CReportTestAnalysis analysis(true);
    CQVInfo *press = analysis.SubProcess(u"Press"_s);
    CQVInfo *op = analysis.User(*press, u"Operator"_s);
    CQVInfo *run = analysis.Task(*op, u"Run"_s);
    CHazardInfo *same = analysis.Hazard(*run, u"Mechanical"_s, u"Crushing"_s);
    // Equal levels before and after count as "No change in risk level".
    same->m_initialLevels = same->m_finalLevels = {0, 0, 0};
    same->m_status = CHazardInfo::STATUS_COMPLETE;
    CHazardInfo *onlyBefore = analysis.Hazard(*run, u"Mechanical"_s, u"Shearing"_s);
    // The final levels stay unset, which gives the one "to Unspecified" change.
    onlyBefore->m_initialLevels = {0, 0, 0};
    CHazardInfo *oneFactor = analysis.Hazard(*run, u"Noise"_s, u"Loud"_s);
    // One factor without the other two makes no risk level, so this hazard counts as Unspecified
    // before and after.
    oneFactor->m_initialLevels = {1, -1, -1};
    // A status outside the known ones is counted as Unspecified, along with the hazard above whose
    // status was not set: 2 in all.
    oneFactor->m_status = 9;
    analysis.User(*press, u"Cleaner"_s);
    // With no users, Oven still gets a zero line under types 10, 11 and 12.
    analysis.SubProcess(u"Oven"_s);

    SSummaryTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(19)));
    EXPECT_EQ(tables.objects[1].Dump(),
        u"SummarySections\nSectionID | SectionName | SectionFooter\n1 | Summary | \n2 | Details | \n"_s);
    EXPECT_EQ(tables.Types(),
        u"1 Item Counts, 2 Residual Risks, 3 Initial Risks, 4 Change in risk levels, 5 Status, 10 Total Users, "
        "11 Total Tasks, 12 Total Hazards"_s);
    EXPECT_EQ(tables.Lines(1),
        u"Total Sub-processes (machines)=2; Total Users=2; Total Tasks=1; Total Hazards (Task-Hazard pairs)=3"_s);
    const QString r1 = RiskLevelName(&analysis.model, 1, 0);
    // The caption is a row of its own with empty details, hence "=; ".
    EXPECT_TRUE(tables.Lines(3).startsWith(u"Number of initial risks that are:=; "_s));
    EXPECT_TRUE(tables.Lines(3).endsWith(r1 + u"=2; Unspecified=1"_s));
    EXPECT_EQ(tables.Lines(4), u"%1 to Unspecified=1; No change in risk level=1; Both Unspecified=1"_s.arg(r1));
    EXPECT_EQ(tables.Lines(5), u"Complete=1; On-going=0; In-process=0; TBD=0; Action Item=0; Unspecified=2"_s);
    EXPECT_EQ(tables.Lines(10), u"Press=2; Oven=0"_s);
    EXPECT_EQ(tables.Lines(11), u"Press/Operator=1; Press/Cleaner=0; Oven=0"_s);
    // A user without tasks gives a line under its own name.
    EXPECT_EQ(tables.Lines(12), u"Press/Operator/Run=3; Press/Cleaner=0; Oven=0"_s);
}

TEST(SummaryTables, WithoutPostAssessmentAndForAProduct)
{
    CReportTestAnalysis analysis(false);
    int off = 0;
    analysis.settings.Store().SetValue(23, &off, nullptr);
    analysis.filter.m_flags = CReportFilter::SECTIONS;
    // Keeping only the first section leaves one section row and drops the per-item types 10 to 12.
    analysis.filter.m_sections = {0};
    SSummaryTables tables;
    // An empty analysis still reports zero counts.
    ASSERT_TRUE(tables.Build(analysis.Context(19)));
    EXPECT_EQ(tables.Types(), u"1 Item Counts, 3 Risks, 5 Status"_s);
    // This analysis has no sub-process line, unlike the one built with true.
    EXPECT_EQ(tables.Lines(1), u"Total Users=0; Total Tasks=0; Total Hazards (Task-Hazard pairs)=0"_s);
    EXPECT_TRUE(tables.Lines(3).startsWith(u"Number of risks that are:=; "_s));
    EXPECT_EQ(tables.objects[1].GetRowCount(), 1);
}

TEST(SummaryTables, LongNamesShiftTheCountsOfTheirDetailsBlock)
{
    CReportTestAnalysis analysis(false);
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    analysis.Task(*user, QString(41, u't'));
    analysis.filter.m_sections = {1};
    SSummaryTables tables;
    ASSERT_TRUE(tables.Build(analysis.Context(19)));
    // "Operator/" and 41 characters: 50 in all, 10 over 40, rounded up to 12.
    EXPECT_EQ(tables.Lines(12), u"Operator/"_s + QString(41, u't') + u'=' + QString(12, u' ') + u'0');
    // "Operator" is short, so its count in the other block gets no padding.
    EXPECT_EQ(tables.Lines(11), u"Operator=1"_s);
    EXPECT_EQ(tables.objects[2].GetCell(1, 2).toString(), QString(12, u' ') + u'0');
}
