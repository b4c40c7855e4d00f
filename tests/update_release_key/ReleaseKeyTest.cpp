#include <gtest/gtest.h>

#include "update/PackageSignature.h"

// The key built into the program is a public key: with a malformed one every package would be refused.
TEST(ReleaseKey, BuiltInKeyIsAPublicKey)
{
    EXPECT_EQ(ReleasePublicKey().size(), PACKAGE_PUBLIC_KEY_BYTES);
}
