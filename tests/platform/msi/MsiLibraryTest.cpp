/*
 * Checks that a product's state is unknown without an installer, and that a double supplies states
 * just while it lives.
 */
#include "platform/msi/MsiLibrary.h"
#include "platform/msi/MsiLibraryDouble.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace MsiInstallState;

TEST(MsiLibrary, WithoutAnInstallerEveryProductIsUnknown)
{
    const QString product = u"{11111111-2222-3333-4444-555555555555}"_s;
    EXPECT_EQ(GetMsiLibrary().QueryProductState(product), INSTALLSTATE_UNKNOWN);
    {
        // Constructing the double changes what GetMsiLibrary() answers; the end of the block
        // undoes it.
        CMsiLibraryDouble installer;
        installer.SetProductState(product, INSTALLSTATE_DEFAULT);
        EXPECT_EQ(GetMsiLibrary().QueryProductState(product), INSTALLSTATE_DEFAULT);
        EXPECT_EQ(GetMsiLibrary().QueryProductState(u"{other}"_s), INSTALLSTATE_UNKNOWN);
    }
    EXPECT_EQ(GetMsiLibrary().QueryProductState(product), INSTALLSTATE_UNKNOWN);
}
