/*
 * Pins down when two settings, filter or option records count as equal and which risk values a
 * stored range lets through. The comparison tests start from two default records, change fields
 * step by step and check whether equality notices the difference.
 */
#include <gtest/gtest.h>

#include "reports/ReportRecords.h"

using namespace Qt::Literals::StringLiterals;

TEST(ReportRecords, SettingsCompareOnlyWhatTheStampDoesNotCover)
{
    CReportSettings a;
    CReportSettings b;
    b.m_name = u"Other analysis"_s;
    b.m_analysisType = 3;
    b.m_reportName = u"Status Report"_s;
    EXPECT_TRUE(a == b);
    b.m_footerMid = u"Page &[Page]"_s;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_colorOption = 1;
    EXPECT_FALSE(a == b);
}

TEST(ReportRecords, FilterComparesListsOnlyUnderTheirFlags)
{
    CReportFilter a;
    CReportFilter b;
    // The lists differ here, but no flag is set, so the user list is ignored until USERS is
    // switched on below.
    b.m_users = {u"Operator"_s};
    EXPECT_TRUE(a == b);
    a.m_flags = b.m_flags = CReportFilter::USERS;
    EXPECT_FALSE(a == b);
    // "Operator" and "operator" count as different, so user names are compared with their case.
    a.m_users = {u"operator"_s};
    EXPECT_FALSE(a == b);
    a.m_users = b.m_users;
    EXPECT_TRUE(a == b);

    // The risk filter reads both ranges: a different final range is a different filter.
    a.m_flags = b.m_flags = CReportFilter::INITIAL_RISK;
    a.m_finalRisk = {1, 2};
    EXPECT_FALSE(a == b);

    a.m_flags = b.m_flags = CReportFilter::HAZARDS;
    a.m_hazardFilterCategories = b.m_hazardFilterCategories = {u"Mechanical"_s};
    a.m_hazardFilterNames = {u"Crushing"_s};
    b.m_hazardFilterNames = {u"Shearing"_s};
    EXPECT_FALSE(a == b);
}

TEST(ReportRecords, OptionsCompareOrientationOnly)
{
    CReportOptions a;
    CReportOptions b;
    b.m_useDefaultOrientation = 1;
    EXPECT_TRUE(a == b);
    b.m_orientation = 2;
    EXPECT_FALSE(a == b);
}

TEST(ReportRecords, RiskRangeTakesBoundsInEitherOrder)
{
    EXPECT_TRUE(RiskRangePasses({}, -1));
    EXPECT_TRUE(RiskRangePasses({2}, 2));
    EXPECT_FALSE(RiskRangePasses({2}, 3));
    // {4, 1} is read as 1 to 4 with both ends included, so 5 fails.
    EXPECT_TRUE(RiskRangePasses({4, 1}, 1));
    EXPECT_TRUE(RiskRangePasses({4, 1}, 4));
    EXPECT_FALSE(RiskRangePasses({4, 1}, 5));
    // The empty range lets -1 pass, but a filled range does not, even when it starts at 0.
    EXPECT_FALSE(RiskRangePasses({0, 3}, -1));
}
