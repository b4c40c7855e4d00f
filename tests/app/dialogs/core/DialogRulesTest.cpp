#include <gtest/gtest.h>

#include "app/dialogs/core/AboutVersion.h"
#include "app/dialogs/core/KeyGuard.h"
#include "app/dialogs/core/NewAnalysisChoice.h"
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

    version.releaseTag.clear();
    version.suffix.clear();
    EXPECT_EQ(version.VersionLine(true), u"quillestra 9.1.7  [ Jan 16 2026 17:40:15 ]"_s);
}

TEST(KeyGuard, SwallowsKeysUntilElapsed)
{
    CKeyGuard guard;
    EXPECT_FALSE(guard.AcceptsKeys());
    guard.Elapse();
    EXPECT_TRUE(guard.AcceptsKeys());
    EXPECT_EQ(CKeyGuard::GUARD_MILLISECONDS, 750);
}

TEST(NewAnalysisChoice, MakesTheWizardsFinishEarlyAnalysis)
{
    CScopedSettingsStore settings;
    EXPECT_FALSE(SNewAnalysisChoice{}.IsComplete());

    const SNewAnalysis process = SNewAnalysisChoice{u"Press line"_s, true, true}.MakeAnalysis();
    ASSERT_TRUE(process.root);
    EXPECT_TRUE(process.hazardBased);
    EXPECT_EQ(process.root->GetApplication(), CAnalysisInfo::APPLICATION_PROCESS);
    EXPECT_EQ(process.root->GetName(), u"Press line"_s);
    EXPECT_TRUE(process.root->HasNoChildren());
    EXPECT_TRUE(process.root->GetDescription().isEmpty());
    EXPECT_TRUE(process.root->GetCompany().isEmpty());
    EXPECT_TRUE(process.root->GetLimits().isEmpty());
    EXPECT_TRUE(process.root->GetSources().isEmpty());
    EXPECT_TRUE(process.root->GetAnalysts().isEmpty());
    for (const auto flag : {CAnalysisInfo::PRELIMINARY, CAnalysisInfo::TARGETED, CAnalysisInfo::ALTERNATIVE_METHOD})
        EXPECT_EQ(process.root->GetAssessmentFlag(flag), 0);
    EXPECT_EQ(process.root->GetAssessmentFlag(CAnalysisInfo::DETAILED), 1);

    const SNewAnalysis product = SNewAnalysisChoice{u"Mixer"_s, false, false}.MakeAnalysis();
    ASSERT_TRUE(product.root);
    EXPECT_FALSE(product.hazardBased);
    EXPECT_EQ(product.root->GetApplication(), CAnalysisInfo::APPLICATION_PRODUCT);
    EXPECT_FALSE(product.root->IsProcess());
}

} // namespace
