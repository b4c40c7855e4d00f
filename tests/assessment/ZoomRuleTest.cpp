/*
 * Checks the percent rules behind the zoom dialog without any widget: reading the typed text,
 * stepping it, finding a preset and filling the field at first.
 */
#include <QString>

#include "assessment/ZoomRule.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Blanks around a number are ignored; fractions, letters and empty text give no value, as do 24
// and 401 just outside the limits.
TEST(ZoomRule, TakesWholePercentsFromTwentyFiveToFourHundred)
{
    const struct
    {
        QString text;
        std::optional<int> percent;
    } cases[] = {
        {u"25"_s, 25},
        {u"130"_s, 130},
        {u" 400 "_s, 400},
        {u"24"_s, std::nullopt},
        {u"10"_s, std::nullopt},
        {u"401"_s, std::nullopt},
        {u"1"_s, std::nullopt},
        {QString(), std::nullopt},
        {u"12.5"_s, std::nullopt},
        {u"abc"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ZoomRule::ParseCustomPercent(c.text), c.percent);
    }
}

TEST(ZoomRule, ArrowsNeverLeaveWhatTheDialogAccepts)
{
    EXPECT_EQ(ZoomRule::StepCustomPercent(u"130"_s, 1), 131);
    EXPECT_EQ(ZoomRule::StepCustomPercent(u"130"_s, -1), 129);
    EXPECT_EQ(ZoomRule::StepCustomPercent(u"25"_s, -1), 25);
    EXPECT_EQ(ZoomRule::StepCustomPercent(u"400"_s, 1), 400);
    // Text outside the range lands on a limit: 3 stepped up gives 25, an empty field stepped down
    // gives 400.
    EXPECT_EQ(ZoomRule::StepCustomPercent(u"3"_s, 1), 25);
    EXPECT_EQ(ZoomRule::StepCustomPercent(QString(), -1), 400);
    for (const int percent : {ZoomRule::StepCustomPercent(u"25"_s, -1), ZoomRule::StepCustomPercent(u"400"_s, 1)})
        EXPECT_TRUE(ZoomRule::ParseCustomPercent(QString::number(percent)).has_value());
}

TEST(ZoomRule, PresetsAndTheCustomFieldsStart)
{
    // Presets count from the largest, and -1 means none matches.
    EXPECT_EQ(ZoomRule::PresetIndex(200), 0);
    EXPECT_EQ(ZoomRule::PresetIndex(75), 4);
    EXPECT_EQ(ZoomRule::PresetIndex(130), -1);
    // 0 stands for no remembered percent, so the current zoom fills the field.
    EXPECT_EQ(ZoomRule::InitialCustomPercent(130, 0), 130);
    EXPECT_EQ(ZoomRule::InitialCustomPercent(130, 175), 175);
}

} // namespace
