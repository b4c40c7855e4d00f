/*
 * Checks that opening the report services puts their own print engine and checklist loader in
 * place, and that closing them takes both out again.
 */
#include "app/ReportStartupServices.h"

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "reports/ReportJobCache.h"

TEST(ReportStartupServices, OpenInstallsOurEngineAndCloseRemovesIt)
{
    CReportStartupServices services;
    IReportPrintEngine &before = GetReportPrintEngine();
    EXPECT_EQ(services.Open(), ServiceResult::Done);
    EXPECT_NE(&GetReportPrintEngine(), &before);
    // Fetched with the result dropped, so that Close runs after the job cache has been used.
    GetReportJobCache();
    services.Close();
    EXPECT_EQ(&GetReportPrintEngine(), &before);
}

TEST(ReportStartupServices, ListReportsReloadTheActiveChecklistOrReadAFullCopy)
{
    CScopedSettingsStore settings;
    CReportStartupServices services;
    ASSERT_EQ(services.Open(), ServiceResult::Done);
    IReportChecklistLoader &loader = GetReportChecklistLoader();
    CDynamicChecklist &active = GetActiveChecklist();
    ASSERT_FALSE(active.IsLoaded());
    EXPECT_NE(loader.LoadFullCopy(), nullptr);
    EXPECT_FALSE(active.IsLoaded());

    loader.ReloadActive(true);
    EXPECT_EQ(active.GetMode(), 3);
    EXPECT_EQ(loader.LoadFullCopy(), nullptr);
    services.Close();
    EXPECT_NE(&GetReportChecklistLoader(), &loader);
    // The active checklist is global and now loaded; left so, it would break the unloaded start
    // asserted above.
    DiscardActiveChecklist();
}
