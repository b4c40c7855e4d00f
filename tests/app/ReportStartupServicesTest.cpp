#include "app/ReportStartupServices.h"

#include <gtest/gtest.h>

#include "reports/ReportJobCache.h"

TEST(ReportStartupServices, OpenInstallsOurEngineAndCloseRemovesIt)
{
    CReportStartupServices services;
    IReportPrintEngine &before = GetReportPrintEngine();
    EXPECT_EQ(services.Open(), ServiceResult::Done);
    EXPECT_NE(&GetReportPrintEngine(), &before);
    GetReportJobCache();
    services.Close();
    EXPECT_EQ(&GetReportPrintEngine(), &before);
}
