/*
 * Checks two small rules behind dialogs: how version parts are joined into display text, and how a
 * key guard refuses keys until it has elapsed.
 */
#include <gtest/gtest.h>

#include "app/dialogs/core/AboutVersion.h"
#include "app/dialogs/core/KeyGuard.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(AboutVersion, VersionLineWithAndWithoutDetails)
{
    SAboutVersion version{u"quillestra"_s, 9, 1, 7, u"SP2"_s, u"RC1"_s, u"Jan 16 2026 17:40:15"_s};
    EXPECT_EQ(version.VersionLine(false), u"quillestra 9.1.7 SP2"_s);
    EXPECT_EQ(version.VersionLine(true), u"quillestra 9.1.7 SP2 RC1 [ Jan 16 2026 17:40:15 ]"_s);
    EXPECT_EQ(version.Title(), u"About quillestra 9.1 SP2"_s);

    // Empty parts leave a trace: two spaces remain before the bracket, and the exact comparison
    // pins them.
    version.releaseTag.clear();
    version.suffix.clear();
    EXPECT_EQ(version.VersionLine(true), u"quillestra 9.1.7  [ Jan 16 2026 17:40:15 ]"_s);
}

TEST(KeyGuard, SwallowsKeysUntilElapsed)
{
    CKeyGuard guard;
    EXPECT_FALSE(guard.AcceptsKeys());
    // Elapse is called directly, so the test needs no 750 ms wait.
    guard.Elapse();
    EXPECT_TRUE(guard.AcceptsKeys());
    EXPECT_EQ(CKeyGuard::GUARD_MILLISECONDS, 750);
}

} // namespace
