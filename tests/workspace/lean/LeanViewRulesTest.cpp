#include <gtest/gtest.h>

#include <memory>

#include "core/records/CurrentAnalysis.h"
#include "core/records/LeanTotals.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/LocaleService.h"
#include "core/services/ScriptedPrompt.h"
#include "tests/support/QtPrinters.h"
#include "workspace/lean/LeanModelChange.h"
#include "workspace/lean/LeanTotalsTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A process analysis with sub-processes, installed as the open one.
class LeanView : public testing::Test, public ICurrentAnalysis
{
protected:
    LeanView()
        : m_previous(InstallCurrentAnalysis(this))
    {
        m_root.SetName(u"Line"_s);
    }
    ~LeanView() override { InstallCurrentAnalysis(m_previous); }

    const CQVInfo *GetAnalysisRoot() const override { return &m_root; }
    int GetLeanDataConfig() const override { return m_root.GetLeanDataConfig(); }
    int GetLeanDistanceUnits() const override { return m_root.GetLeanDistanceUnits(); }

    CSubProcessInfo *Add(const QString &name, int type, float value1, const QString &value2)
    {
        auto item = std::make_unique<CSubProcessInfo>(name, 0);
        item->GetData().SetType(type);
        item->GetData().SetAnalysisValue(1, value1);
        item->GetData().SetValue(u"AnalysisData2"_s, value2);
        auto *added = static_cast<CSubProcessInfo *>(m_root.AddChild(std::move(item), false));
        m_records << added;
        return added;
    }

    CProcessAnalysisInfo m_root;
    QList<CSubProcessInfo *> m_records;
    CScopedScriptedPrompt m_prompt;

private:
    ICurrentAnalysis *m_previous;
};

TEST_F(LeanView, TotalsTableFollowsTheLocale)
{
    Add(u"Press"_s, 1, 3723, u"1234.5"_s);
    Add(u"Belt"_s, 2, 60, u"10"_s);
    Add(u"Queue"_s, 9, 30, QString()); // an unknown type counts as Other
    m_root.SetLeanDistanceUnits(3);

    struct Case
    {
        const char *label;
        CLocaleProfile locale;
        QString operations1, operations2, all1, all2, timeUnit;
    };
    CLocaleProfile english;
    english.decimalSeparator = u"."_s;
    english.groupSeparator = u","_s;
    CLocaleProfile dotted;
    dotted.timeSeparator = u"."_s;
    const Case cases[] = {
        {"english", english, u"1:02:03"_s, u"1,234.50"_s, u"1:03:33"_s, u"1,244.50"_s, u"h:mm:ss"_s},
        {"german with dotted times", dotted, u"1:02:03"_s, u"1.234,50"_s, u"1:03:33"_s, u"1.244,50"_s, u"h.mm.ss"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const CScopedLocaleService locale(c.locale);
        RecalculateLeanTotals();
        const LeanTotalsTexts texts = BuildLeanTotalsTexts();
        EXPECT_EQ(texts[0][0], u"Time"_s);
        EXPECT_EQ(texts[1][0], u"Count"_s);
        EXPECT_EQ(texts[2][0], u"Distance"_s);
        EXPECT_EQ(texts[0][1], c.operations1);
        EXPECT_EQ(texts[2][1], c.operations2);
        EXPECT_EQ(texts[1][1], u"1"_s);
        EXPECT_EQ(texts[1][2], u"1"_s);
        // Column 7 is Other.
        EXPECT_EQ(texts[1][7], u"1"_s);
        EXPECT_EQ(texts[0][7], u"0:00:30"_s);
        EXPECT_EQ(texts[1][8], u"3"_s);
        EXPECT_EQ(texts[0][8], c.all1);
        EXPECT_EQ(texts[2][8], c.all2);
        EXPECT_EQ(texts[0][9], c.timeUnit);
        EXPECT_EQ(texts[1][9], u"Items"_s);
        EXPECT_EQ(texts[2][9], u"Meters"_s);
    }

    // Under Work Time / Wait Time the second row is a time too.
    const CScopedLocaleService locale(english);
    m_root.SetLeanDataConfig(1);
    m_records[0]->GetData().SetValue(u"AnalysisData2"_s, u"120"_s);
    RecalculateLeanTotals();
    const LeanTotalsTexts texts = BuildLeanTotalsTexts();
    EXPECT_EQ(texts[0][0], u"Work Time"_s);
    EXPECT_EQ(texts[2][0], u"Wait Time"_s);
    EXPECT_EQ(texts[2][1], u"0:02:00"_s);
    EXPECT_EQ(texts[2][9], u"h:mm:ss"_s);
}

TEST_F(LeanView, ChangingTheModelAsksBeforeValuesGo)
{
    const CScopedLocaleService locale;
    Add(u"Press"_s, 1, 60, QString());
    // No second values: nothing to ask.
    int asked = 0;
    auto answer = [&asked](bool yes) {
        return [&asked, yes](unsigned) {
            ++asked;
            return yes;
        };
    };
    EXPECT_TRUE(ChangeLeanConfiguration(m_root, m_records, 1, answer(false)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(m_root.GetLeanDataConfig(), 1);

    // Wait times present: No keeps the configuration and the values, Yes clears them.
    m_records[0]->GetData().SetValue(u"AnalysisData2"_s, u"30"_s);
    EXPECT_FALSE(ChangeLeanConfiguration(m_root, m_records, 0, answer(false)));
    EXPECT_EQ(m_root.GetLeanDataConfig(), 1);
    EXPECT_EQ(m_records[0]->GetData().GetValue(u"AnalysisData2"_s), u"30"_s);
    EXPECT_TRUE(ChangeLeanConfiguration(m_root, m_records, 0, answer(true)));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m_root.GetLeanDataConfig(), 0);
    EXPECT_TRUE(m_records[0]->GetData().GetValue(u"AnalysisData2"_s).isEmpty());
    EXPECT_EQ(m_records[0]->GetData().GetValue(u"AnalysisData1"_s), u"60.00"_s);
}

TEST_F(LeanView, DistancesConvertBetweenUnits)
{
    const CScopedLocaleService locale;
    Add(u"Belt"_s, 2, 0, u"10"_s);
    Add(u"Press"_s, 1, 0, QString());
    m_root.SetLeanDistanceUnits(2);
    QString asked;
    EXPECT_TRUE(ChangeLeanDistanceUnit(m_root, m_records, 3, [&asked](const QString &message) {
        asked = message;
        return true;
    }));
    EXPECT_EQ(asked,
        u"You have changed the units of measurement for Distance values from Feet to Meters. \n\nShould existing "
        "Distance values be converted from Feet to Meters?"_s);
    EXPECT_EQ(m_records[0]->GetData().GetValue(u"AnalysisData2"_s), u"3.05"_s);
    EXPECT_TRUE(m_records[1]->GetData().GetValue(u"AnalysisData2"_s).isEmpty());

    // No changes the unit and keeps the numbers; Work Time / Wait Time only changes the unit.
    EXPECT_FALSE(ChangeLeanDistanceUnit(m_root, m_records, 0, [](const QString &) { return false; }));
    EXPECT_EQ(m_root.GetLeanDistanceUnits(), 0);
    EXPECT_EQ(m_records[0]->GetData().GetValue(u"AnalysisData2"_s), u"3.05"_s);
    m_root.SetLeanDataConfig(1);
    EXPECT_FALSE(ChangeLeanDistanceUnit(m_root, m_records, 1, [](const QString &) {
        ADD_FAILURE() << "asked under Work Time / Wait Time";
        return true;
    }));
    EXPECT_EQ(m_root.GetLeanDistanceUnits(), 1);

    EXPECT_DOUBLE_EQ(DistanceUnitFactor(0, 3), 0.01);
    EXPECT_DOUBLE_EQ(DistanceUnitFactor(1, 0), 2.54);
    EXPECT_DOUBLE_EQ(DistanceUnitFactor(3, 3), 1.0);
    EXPECT_DOUBLE_EQ(DistanceUnitFactor(5, 0), 1.0);
}

TEST(LeanTypeButtons, NameTheNextFreeNumber)
{
    EXPECT_EQ(NextTypedSubProcessName(4, {}), u"Delay1"_s);
    EXPECT_EQ(NextTypedSubProcessName(4, {u"delay1"_s, u"Delay3"_s}), u"Delay2"_s);
    EXPECT_EQ(NextTypedSubProcessName(0, {u"Other1"_s}), u"Other2"_s);
    QStringList all;
    for (int n = 1; n <= 999; ++n)
        all << u"Store%1"_s.arg(n);
    EXPECT_TRUE(NextTypedSubProcessName(5, all).isEmpty());
}

} // namespace
