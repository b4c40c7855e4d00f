#include "core/services/UpdateMutexNames.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(UpdateMutexNames, BuildsPrefixBaseAndSuffixPerKind)
{
    const CUpdateMutexNames names(u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s);
    EXPECT_EQ(names.GetName(0), u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}Updater"_s);
    EXPECT_EQ(names.GetName(UpdateMutexKind::Main), u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}Main"_s);
    EXPECT_EQ(names.GetName(2), u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}Download"_s);
    EXPECT_EQ(names.GetName(3), u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}PreUpdater"_s);
    // A kind just outside the range at either end gives an empty name, not a prefix without
    // suffix.
    EXPECT_TRUE(names.GetName(4).isEmpty());
    EXPECT_TRUE(names.GetName(-1).isEmpty());
}
