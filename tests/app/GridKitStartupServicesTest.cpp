/*
 * Checks that CGridKitStartupServices brings GridKit up with options value 1536 and that its
 * Shutdown ends that state.
 */
#include <gtest/gtest.h>

#include "app/GridKitStartupServices.h"
#include "platform/grid/GridKit.h"

TEST(GridKitStartupServices, InitialisesTheKitAndShutsItDown)
{
    CGridKitStartupServices kit;
    EXPECT_EQ(kit.Initialize(), ServiceResult::Done);
    EXPECT_TRUE(GridKit::IsInitialized());
    EXPECT_EQ(GridKit::GetOptions(), 1536);
    kit.Shutdown();
    EXPECT_FALSE(GridKit::IsInitialized());
}
