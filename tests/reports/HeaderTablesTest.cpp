/*
 * Checks the tables that carry a report's general data: titles and type, risk model marks and lean
 * summary totals. Each test sets up an analysis, its settings or its filter, builds a table
 * through a context and compares cells of row 0.
 */
#include <gtest/gtest.h>

#include "reports/ReportDataObject.h"
#include "reports/ReportTables.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// EXPECT_GE records an unknown column name but does not stop the function, and an ASSERT cannot be
// used where a value is returned. The index is therefore tested again before GetCell.
QString Cell(const CReportDataObject &object, const QString &column)
{
    const int index = object.FindColumn(column);
    EXPECT_GE(index, 0) << column.toStdString();
    return index < 0 ? QString() : object.GetCell(0, index).toString();
}

} // namespace

TEST(HeaderTables, InfoWithoutAnalysisHasTypeZeroAndEmptySystemColumns)
{
    CReportTestAnalysis analysis(false);
    SReportContext context = analysis.Context(14);
    context.analysis = nullptr;
    analysis.reportSettings.m_reportName = u"User Report"_s;
    CReportDataObject info;
    ASSERT_TRUE(BuildInfoTable(context, info, false));
    ASSERT_EQ(info.GetColumnCount(), 30);
    ASSERT_EQ(info.GetRowCount(), 1);
    EXPECT_EQ(info.GetCell(0, 1).toDouble(), 0.0);
    // Numbers 10 and 12 are left out because they are filled even without an analysis, as checked
    // below.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15})
        EXPECT_EQ(Cell(info, u"Reserved"_s + QString::number(n)), QString()) << n;
    EXPECT_EQ(Cell(info, u"Reserved10"_s), u"User Report"_s);
    EXPECT_EQ(Cell(info, u"Reserved12"_s), u"Detailed"_s);
}

TEST(HeaderTables, InfoCutsDescriptionAndListsTypeFlags)
{
    CReportTestAnalysis analysis(true);
    analysis.reportSettings.m_description = QString(300, u'd');
    analysis.reportSettings.m_preliminary = 1;
    analysis.reportSettings.m_alternativeMethod = 1;
    CReportDataObject info;
    ASSERT_TRUE(BuildInfoTable(analysis.Context(0), info, false));
    EXPECT_EQ(info.GetCell(0, 1).toDouble(), 3.0);
    // The limit is 250 characters, and the three dots count towards it: 247 + 3.
    EXPECT_EQ(Cell(info, u"Description"_s), QString(247, u'd') + u"..."_s);
    EXPECT_EQ(Cell(info, u"Reserved12"_s), u"Preliminary, Detailed, Alternative Method"_s);
}

TEST(HeaderTables, InfoTitlesFollowTheFactorCount)
{
    for (unsigned resource : {277u, 374u}) {
        SCOPED_TRACE(resource);
        CReportTestAnalysis analysis(true, resource);
        CReportDataObject info;
        ASSERT_TRUE(BuildInfoTable(analysis.Context(0), info, false));
        QStringList titles;
        for (int n = 1; n <= 9; ++n)
            titles.append(Cell(info, u"Reserved"_s + QString::number(n)));
        // The expected texts are read from the model itself, with 1 for the initial and 2 for the
        // final assessment as second argument.
        QString f[4], g[4];
        for (int k = 0; k <= 3; ++k) {
            analysis.model.GetInfo(5, 1, k, 0, &f[k]);
            analysis.model.GetInfo(5, 2, k, 0, &g[k]);
        }
        if (resource == 374) {
            // This model shows two factors, so f[3] is dropped and a blank goes before each
            // heading. Blank, heading, f[1], f[2] and f[0] take five columns, as many as the other
            // model's first block, so the second block starts at the same column.
            EXPECT_EQ(titles,
                QStringList({QString(),
                    u"Initial Assessment"_s,
                    f[1],
                    f[2],
                    f[0],
                    QString(),
                    u"Final Assessment"_s,
                    g[1],
                    g[2]}));
        } else {
            EXPECT_EQ(titles,
                QStringList(
                    {u"Initial Assessment"_s, f[1], f[2], f[3], f[0], u"Final Assessment"_s, g[1], g[2], g[3]}));
        }
        // If the model had no texts, the comparison above would pass on empty titles.
        EXPECT_FALSE(f[1].isEmpty());
        EXPECT_EQ(Cell(info, u"Reserved13"_s), u"Test system"_s);
    }
}

TEST(HeaderTables, RiskModelsMarksChosenSystemsOrAllWhenNoneChosen)
{
    CReportTestAnalysis analysis(true);
    CReportDataObject models;
    ASSERT_TRUE(BuildRiskModelsTable(analysis.Context(11), models));
    ASSERT_EQ(models.GetColumnCount(), 21);
    // Column 0 is passed over, so column n stands for system n - 1, and systems 0 and 4 below mark
    // columns 1 and 5.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(models.GetCell(0, n).toDouble(), 1.0);
    analysis.filter.m_flags = CReportFilter::RISK_MODELS;
    analysis.filter.m_riskModels = {0, 4};
    ASSERT_TRUE(BuildRiskModelsTable(analysis.Context(11), models));
    EXPECT_EQ(models.GetCell(0, 1).toDouble(), 1.0);
    EXPECT_EQ(models.GetCell(0, 2).toDouble(), 0.0);
    EXPECT_EQ(models.GetCell(0, 5).toDouble(), 1.0);
}

TEST(HeaderTables, LeanSummaryTotalsByTypeWithOtherInSeventhColumn)
{
    CReportTestAnalysis analysis(true);
    // No type is set here, so both sub-processes fall under other, which is column 7.
    analysis.SubProcess(u"Press"_s);
    analysis.SubProcess(u"Oven"_s);
    CReportDataObject lean;
    ASSERT_TRUE(BuildLeanSummaryTable(analysis.Context(20), lean));
    ASSERT_EQ(lean.GetColumnCount(), 1 + 3 * 10 + 3);
    EXPECT_EQ(Cell(lean, u"CountTitle"_s), u"Count"_s);
    EXPECT_EQ(Cell(lean, u"CountUnits"_s), u"Items"_s);
    EXPECT_EQ(Cell(lean, u"Count7"_s), u"2"_s);
    EXPECT_EQ(Cell(lean, u"Count1"_s), u"0"_s);
    EXPECT_EQ(Cell(lean, u"CountAll"_s), u"2"_s);
    EXPECT_EQ(Cell(lean, u"Value1Title"_s), u"Time"_s);
    EXPECT_EQ(Cell(lean, u"Value2Title"_s), u"Distance"_s);
    EXPECT_EQ(Cell(lean, u"Value2Units"_s), u"m"_s);
    // Read directly, because Cell would turn an unset value into an empty text and hide the
    // difference.
    EXPECT_FALSE(lean.GetCell(0, lean.FindColumn(u"Reserved1"_s)).isValid());
}
