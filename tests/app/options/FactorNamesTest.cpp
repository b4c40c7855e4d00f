/*
 * Checks where the names of the three risk factors come from: the current risk scoring system
 * while an analysis is open, otherwise the default system of the library. SetUp saves a two-factor
 * system as that default and loads a separate three-factor one, so the names tell which source was
 * used. Reading the default must not disturb the list's current system.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/options/FactorNames.h"
#include "core/settings/ScopedSettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A library folder whose default system is the built-in two-factor base system.
class FactorNamesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = m_library.path();
        // Setting 100 directs the list to the temporary folder, where "Base.rmd" is then saved and
        // looked up.
        m_settings.Store().SetValue(100, nullptr, &folder);
        ASSERT_TRUE(CRiskModelList::SaveBuiltInToLibrary(QDir(folder).filePath(u"Base.rmd"_s)));
        m_list.SetDefaultName(u"Base.rmd"_s);
        ASSERT_TRUE(CRiskModelList::LoadFromResource(m_threeFactors, 0, 2));
        // Guards the premise of the tests: with fewer than three factors this system could not be
        // told from the default.
        ASSERT_EQ(m_threeFactors.GetInfo(1, 1, 0, 0, nullptr), 3);
    }

    QTemporaryDir m_library;
    CScopedSettingsStore m_settings;
    CRiskModelList m_list;
    CRiskModel m_threeFactors;
};

TEST_F(FactorNamesTest, OpenAnalysisGivesItsOwnSystemsTitles)
{
    m_list.SetCurrent(&m_threeFactors, false, 0);
    const std::array<QString, 3> expected{u"Severity"_s, u"Exposure"_s, u"Avoidance"_s};
    EXPECT_EQ(ReadFactorNames(m_list, false), expected);
    EXPECT_EQ(m_list.GetCurrent(), &m_threeFactors);
}

TEST_F(FactorNamesTest, TwoFactorsLeaveTheThirdNotApplicable)
{
    CRiskModel twoFactors;
    ASSERT_TRUE(CRiskModelList::LoadFromResource(twoFactors, 0, 0));
    m_list.SetCurrent(&twoFactors, false, 0);
    // A missing third factor gives a sentence, not an empty name, and its wording says whether the
    // current or the default system was read.
    const std::array<QString, 3> expected{
        u"Severity"_s, u"Probability"_s, u"Not applicable to the current risk scoring system"_s};
    EXPECT_EQ(ReadFactorNames(m_list, false), expected);
}

TEST_F(FactorNamesTest, WithoutAnAnalysisTheLibrarysDefaultSystemNamesThemAndTheCurrentOneStays)
{
    const std::array<QString, 3> expected{
        u"Severity"_s, u"Probability"_s, u"Not applicable to the default risk scoring system"_s};
    // The placeholder shown: a current system (the last analysis's) does not count.
    m_list.SetCurrent(&m_threeFactors, false, 0);
    // A value other than zero, so that a flag reset while the default system is read would show.
    m_list.SetLegacyFlag(1);
    EXPECT_EQ(ReadFactorNames(m_list, true), expected);
    EXPECT_EQ(m_list.GetCurrent(), &m_threeFactors);
    EXPECT_EQ(m_list.GetLegacyFlag(), 1);

    // No current system at all.
    m_list.Release(&m_threeFactors);
    // With nothing current, passing false leads to the default system as well, and the list must
    // still have no current system afterwards.
    EXPECT_EQ(ReadFactorNames(m_list, false), expected);
    EXPECT_EQ(m_list.GetCurrent(), nullptr);
}

TEST_F(FactorNamesTest, DefaultSystemThatCannotBeLoadedGivesEmptyNames)
{
    // A failed load leaves the first two names empty, yet the third still carries the text for the
    // default system.
    m_list.SetDefaultName(u"Missing.rmd"_s);
    const std::array<QString, 3> names = ReadFactorNames(m_list, true);
    EXPECT_TRUE(names[0].isEmpty());
    EXPECT_TRUE(names[1].isEmpty());
    EXPECT_EQ(names[2], u"Not applicable to the default risk scoring system"_s);
}

} // namespace
