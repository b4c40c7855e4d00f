/*
 * Checks the calculation between factor levels and risk level in both directions, for systems that
 * read a map and systems that use a formula. Most models are written as text by a helper and
 * loaded from it, so a test sets just the thresholds, cells and tie-breaks it needs. One call
 * serves both directions: a risk of -1 computes the level from the positions, a level from 0 up
 * searches for positions that give it. A small wrapper returns all arguments as they stand after
 * the call.
 */
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A system with factors of the given level values (hundredths), risk levels of the given thresholds,
// a calculation mode, map cells and extra [Details] keys; factor sections get extra keys by number.
QString SystemText(const QList<QList<int>> &factors,
    const QList<int> &thresholds,
    int calculation,
    const QString &data,
    const QString &details = {},
    const QStringList &factorExtras = {},
    const QString &riskExtra = {})
{
    // Keys belong to the section opened last, so the order of the pieces matters: the extra
    // details have to be added before the [RiskMap] header.
    QString text = u"[General]\nSchema=3\nLastModifiedLow=1\nLastModifiedHigh=1\n[Details]\nFactors=%1\n"
                   "RiskCalculation=%2\n"_s.arg(factors.size())
                       .arg(calculation);
    text += details;
    text += u"[RiskMap]\n"_s;
    const QStringList cells = data.split(u',');
    // Map cells are written ten to a line, so 24 cells give Data1 and Data2 with ten each and
    // Data3 with four. The check for empty data is needed because splitting an empty string still
    // yields one entry, which would write an empty Data1.
    for (qsizetype first = 0, n = 1; !data.isEmpty() && first < cells.size(); first += 10, ++n)
        text += u"Data%1=%2\n"_s.arg(n).arg(cells.mid(first, 10).join(u','));
    for (qsizetype k = 0; k < factors.size(); ++k) {
        // A list of extras shorter than the factors is fine, as value() returns an empty string
        // past its end.
        text += u"[Factor%1]\nLevels=%2\n"_s.arg(k + 1).arg(factors[k].size()) + factorExtras.value(k);
        for (qsizetype n = 0; n < factors[k].size(); ++n)
            text += u"Value%1=%2\n"_s.arg(n + 1).arg(factors[k][n]);
    }
    text += u"[Risk]\nLevels=%1\n"_s.arg(thresholds.size()) + riskExtra;
    for (qsizetype n = 0; n < thresholds.size(); ++n)
        text += u"Value%1=%2\n"_s.arg(n + 1).arg(thresholds[n]);
    return text;
}

struct SCall
{
    // Passed by reference, so after the call they hold what the model wrote or left alone.
    int f1, f2, f3, risk;
    int result;
    int value;
};

SCall Calc(const CRiskModel &model, int phase, int f1, int f2, int f3, int risk)
{
    // The value starts at -7, which no test expects as a result, so a call that does not write it
    // can be recognised.
    SCall call{f1, f2, f3, risk, 0, -7};
    call.result = model.CalcRiskLevel(phase, call.f1, call.f2, call.f3, call.risk, &call.value);
    return call;
}

// Risk level 2 of 3 in cells 3 and 7 of a 2 x 4 map.
QString TwoMatchesMap(int defaultOfLevel2)
{
    // Default keys count levels from 1, so Default3 sets which match is preferred for level 2. Its
    // two cells are (0, 3) and (1, 3); level 1 is found once, in cell 5, which is (1, 1).
    return SystemText(
        {{0, 0}, {0, 0, 0, 0}}, {0, 0, 0}, 0, u"0,0,0,2,0,1,0,2"_s, {}, {}, u"Default3=%1\n"_s.arg(defaultOfLevel2));
}

} // namespace

TEST(RiskCalc, MapForward)
{
    CRiskModel model;
    ASSERT_TRUE(LoadRiskModelResource(model, 374, u"Base"_s));
    SCall call = Calc(model, 1, 3, 3, -1, -1);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(call.risk, 3);
    EXPECT_EQ(call.value, -7) << "the map gives no value";
    // Each position is checked by itself. For (0, 4) the cell would be 0 x 4 + 4 = 4, which lies
    // inside the map but belongs to (1, 0).
    for (const auto &[f1, f2] : {std::pair{4, 0}, {-1, 0}, {0, -1}, {0, 4}}) {
        call = Calc(model, 1, f1, f2, -1, -1);
        EXPECT_EQ(call.result, 0);
        EXPECT_EQ(call.risk, -1) << "risk stays as it was";
    }
}

TEST(RiskCalc, MapReverseFollowsTheTieBreak)
{
    struct
    {
        const char *label;
        int defaultOfLevel2;
        // Positions of 0 or more narrow the search, and the preferred match is counted among the
        // cells that fit. If none fits, they are ignored and the last match wins, as for (0, 0).
        // That case also shows that a given risk selects the reverse search even when all
        // positions are set.
        int f1, f2;
        int risk;
        int expectedF1, expectedF2;
    } const cases[] = {
        {"first_match", 1, -1, -1, 2, 0, 3},
        {"second_match", 2, -1, -1, 2, 1, 3},
        {"no_third_match_takes_the_last", 3, -1, -1, 2, 1, 3},
        {"given_row_is_admissible_only_for_cell_7", 1, 1, -1, 2, 1, 3},
        {"given_column_fits_both", 2, -1, 3, 2, 1, 3},
        {"no_admissible_match_takes_the_last", 1, 0, 0, 2, 1, 3},
        {"single_match", 1, -1, -1, 1, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CRiskModel model;
        LoadFromText(model, TwoMatchesMap(c.defaultOfLevel2));
        const SCall call = Calc(model, 1, c.f1, c.f2, -1, c.risk);
        EXPECT_EQ(call.result, 1);
        EXPECT_EQ(call.f1, c.expectedF1);
        EXPECT_EQ(call.f2, c.expectedF2);
        EXPECT_EQ(call.f3, -1);
    }
}

TEST(RiskCalc, MapReverseWithoutMatchOrLevel)
{
    CRiskModel model;
    LoadFromText(model, SystemText({{0, 0}, {0, 0}}, {0, 0, 0}, 0, u"0,0,0,1"_s));
    SCall call = Calc(model, 1, 1, 1, 5, 2);
    EXPECT_EQ(call.result, 1) << "a level no cell holds";
    EXPECT_EQ(call.f1, -1);
    EXPECT_EQ(call.f2, -1);
    EXPECT_EQ(call.f3, 5) << "only the system's positions are set";

    call = Calc(model, 1, 1, 1, 1, 3);
    EXPECT_EQ(call.result, 0) << "a level beyond R";
    EXPECT_EQ(call.f1, 1);

    // One-factor systems follow other rules: the last matching level wins without a default, and a
    // level held by no cell leaves the position as it was instead of setting it to -1.
    CRiskModel one;
    LoadFromText(one, SystemText({{0, 0, 0}}, {0, 0, 0}, 0, u"1,1,0"_s));
    EXPECT_EQ(Calc(one, 1, -1, -1, -1, 1).f1, 1) << "the last level holding it";
    EXPECT_EQ(Calc(one, 1, 2, -1, -1, 2).f1, 2) << "none holds it: unchanged";
}

TEST(RiskCalc, FormulaValues)
{
    struct
    {
        const char *label;
        QList<QList<int>> factors;
        QList<int> thresholds;
        // Mode 1 multiplies the factors, mode 2 multiplies factor 1 by the sum of factors 2 and 3,
        // and mode 3 adds them. Values and thresholds are in hundredths: 200 and 300 in mode 3
        // give 2.0 + 3.0 = 5.0, returned as 500, which is past 400 but below 600 and so level 1.
        int calculation;
        int f1, f2, f3;
        double v;
        int value, risk;
    } const cases[] = {
        {"sum_middle", {{100, 200, 300, 400}, {100, 200, 300}}, {0, 400, 600}, 3, 1, 2, -1, 5.0, 500, 1},
        {"sum_top", {{100, 200, 300, 400}, {100, 200, 300}}, {0, 400, 600}, 3, 3, 2, -1, 7.0, 700, 2},
        {"sum_floor", {{100, 200, 300, 400}, {100, 200, 300}}, {0, 400, 600}, 3, 0, 0, -1, 2.0, 200, 0},
        {"product_of_three", {{150}, {200}, {100}}, {0, 300}, 1, 0, 0, 0, 3.0, 300, 1},
        {"product_of_two_rounds_down", {{155}, {155}}, {0, 241}, 1, 0, 0, -1, 2.4025, 240, 0},
        {"product_of_two_rounds_half_up", {{150}, {33}}, {0}, 1, 0, 0, -1, 0.495, 50, 0},
        {"factor_times_sum", {{200}, {150}, {50}}, {0, 400}, 2, 0, 0, 0, 4.0, 400, 1},
        {"two_factors_sum_mode_2_is_a_product", {{200}, {150}}, {0}, 2, 0, 0, -1, 3.0, 300, 0},
        // 0.05 x 1.4 is 0.06999999999999999 in floating point: exactly on the threshold it must
        // still reach the level.
        {"product_exactly_on_threshold", {{5}, {140}}, {0, 7}, 1, 0, 0, -1, 0.07, 7, 1},
        {"product_of_three_on_threshold", {{10}, {10}, {700}}, {0, 7}, 1, 0, 0, 0, 0.07, 7, 1},
        // 0.7 + 0.1 is 0.7999999999999999 in floating point.
        {"sum_exactly_on_threshold", {{70}, {10}}, {0, 80}, 3, 0, 0, -1, 0.8, 80, 1},
        {"below_level_0_threshold_is_level_0", {{100}, {100}}, {500, 600}, 3, 0, 0, -1, 2.0, 200, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CRiskModel model;
        LoadFromText(model, SystemText(c.factors, c.thresholds, c.calculation, {}));
        // Allows a few units in the last place, which the cases with inexact products and sums
        // need.
        EXPECT_DOUBLE_EQ(model.CalcRiskValue(c.f1, c.f2, c.f3), c.v);
        const SCall call = Calc(model, 1, c.f1, c.f2, c.f3, -1);
        EXPECT_EQ(call.result, 1);
        EXPECT_EQ(call.value, c.value);
        EXPECT_EQ(call.risk, c.risk);
        // The two-step route has to agree with the level found by the single call.
        EXPECT_EQ(model.RiskLevelFromValue(model.CalcRiskValue(c.f1, c.f2, c.f3)), c.risk);
    }
}

TEST(RiskCalc, ValuesOnAThresholdReachItAsTheirDecimalsSay)
{
    CRiskModel model;
    LoadFromText(model, SystemText({{70}, {10}}, {0, 80, 43500}, 3, {}));
    EXPECT_EQ(model.RiskLevelFromValue(0.7 + 0.1), 1);
    EXPECT_EQ(model.RiskLevelFromValue(4.35 * 100), 2) << "434.99999999999994 is 435";
    EXPECT_EQ(model.RiskLevelFromValue(0.79), 0);
    // Rounding to whole hundredths first would turn this into 80 and lift it to level 1, so the
    // tolerance has to be much finer than the returned value.
    EXPECT_EQ(model.RiskLevelFromValue(0.799999), 0) << "a value a millionth short stays below";
}

TEST(RiskCalc, FormulaForwardNeedsEveryFactor)
{
    CRiskModel model;
    LoadFromText(model, SystemText({{100, 200}, {100}}, {0, 250}, 1, {}));
    EXPECT_EQ(Calc(model, 1, 2, 0, -1, -1).result, 0);
    EXPECT_EQ(Calc(model, 1, 0, -1, -1, -1).result, 0);
    // Unlike the level calculation, this function does not refuse a bad index. The 0 makes the
    // whole product 0.
    EXPECT_EQ(model.CalcRiskValue(5, 0, 0), 0.0) << "an index outside the levels contributes 0";
}

TEST(RiskCalc, FormulaReverse)
{
    CRiskModel model;
    // Sum system: level 1 (4.00 to 5.99) is reached by (0,2), (1,1), (1,2), (2,0), (2,1), (3,0).
    LoadFromText(
        model, SystemText({{100, 200, 300, 400}, {100, 200, 300}}, {0, 400, 600}, 3, {}, {}, {}, u"Default2=2\n"_s));
    SCall call = Calc(model, 1, -1, -1, -1, 1);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(std::pair(call.f1, call.f2), std::pair(1, 1)) << "(0,2) first, (1,1) second";
    EXPECT_EQ(call.value, 400);

    // With factor 1 fixed at level 3 the match is (3, 0), worth 4.00 + 1.00 = 5.00. The search
    // still runs on to (3, 2), so the value reads 700; it belongs to the returned positions when
    // the search stops at the preferred match, as in the call above.
    call = Calc(model, 1, 3, -1, -1, 1);
    EXPECT_EQ(std::pair(call.f1, call.f2), std::pair(3, 0)) << "no second admissible match: the last match";
    EXPECT_EQ(call.value, 700) << "the value of the last combination visited";

    call = Calc(model, 1, -1, -1, -1, 3);
    EXPECT_EQ(call.result, 0);
}

TEST(RiskCalc, PhaseTwoUsesItsOwnMapAndOrder)
{
    // Stored factors of 2, 3 and 4 levels; phase 2 shows stored factors 2, 3, 1 (3 x 4 x 2 cells).
    QString post;
    // Filling the cells with their number modulo 5 makes neighbouring cells differ, so a wrong
    // cell order shows up as a wrong level.
    for (int cell = 0; cell < 24; ++cell)
        post += (cell ? u","_s : QString()) + QString::number(cell % 5);
    QString text = SystemText({{0, 0}, {0, 0, 0}, {0, 0, 0, 0}},
        {0, 0, 0, 0, 0},
        0,
        u"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4"_s,
        u"PostPhase=1\n"_s,
        {u"PostIndex=2\n"_s, u"PostIndex=3\n"_s, u"PostIndex=1\n"_s});
    QString postLines;
    for (int first = 0, n = 1; first < 24; first += 10, ++n)
        postLines += u"PostData%1=%2\n"_s.arg(n).arg(post.split(u',').mid(first, 10).join(u','));
    // The helper writes only the first map, so the second one is inserted right behind the section
    // header.
    text.replace(u"[RiskMap]\n"_s, u"[RiskMap]\n"_s + postLines);
    CRiskModel model;
    LoadFromText(model, text);

    // Position levels (2, 3, 1) are cell (2 x 4 + 3) x 2 + 1 = 23 of the post map.
    SCall call = Calc(model, 2, 2, 3, 1, -1);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(call.risk, 23 % 5);
    EXPECT_EQ(Calc(model, 2, 1, 3, 1, -1).result, 1);
    EXPECT_EQ(Calc(model, 2, 3, 0, 0, -1).result, 0) << "position 1 has the 3 levels of stored factor 2";
    EXPECT_EQ(Calc(model, 1, 1, 2, 3, -1).risk, 4) << "phase 1 reads the pre map";

    // Cell 4 is (0 x 4 + 2) x 2 + 0.
    call = Calc(model, 2, -1, -1, -1, 4);
    EXPECT_EQ(std::tuple(call.f1, call.f2, call.f3), std::tuple(0, 2, 0)) << "cell 4 is the first holding 4";
}

TEST(RiskCalc, FormulaPhaseTwoValuesBelongToTheirFactors)
{
    // Factor 1 times the sum of factors 2 and 3; phase 2 shows stored factors 3, 1, 2.
    CRiskModel model;
    LoadFromText(model,
        SystemText({{200, 300}, {100}, {1000, 2000, 4000}},
            {0, 2500},
            2,
            {},
            u"PostPhase=1\n"_s,
            {u"PostIndex=3\n"_s, u"PostIndex=1\n"_s, u"PostIndex=2\n"_s}));
    // Both calls give 3.00 x (1.00 + 40.00) = 123.00. Using the formula on the positions as phase
    // 2 shows them would give 40.00 x (3.00 + 1.00) = 160.00.
    const SCall before = Calc(model, 1, 1, 0, 2, -1);
    const SCall after = Calc(model, 2, 2, 1, 0, -1);
    EXPECT_EQ(before.value, 12300);
    EXPECT_EQ(after.value, before.value) << "the same levels in phase 2's order";
    EXPECT_EQ(after.risk, 1);
}

TEST(RiskCalc, MalformedSystemsGiveNoResult)
{
    CRiskModel model;
    // A phase-2 order naming factors the system does not have, and a map shorter than its cells.
    LoadFromText(model,
        SystemText(
            {{0, 0}, {0, 0}}, {0, 0}, 0, u"1,0"_s, u"PostPhase=1\n"_s, {u"PostIndex=0\n"_s, u"PostIndex=7\n"_s}));
    // The broken order spoils phase 2 alone; phase 1 of the same model still answers.
    EXPECT_EQ(Calc(model, 2, 0, 0, -1, -1).result, 0);
    EXPECT_EQ(Calc(model, 1, 1, 1, -1, -1).risk, 0) << "cells past the map text are 0";
    EXPECT_EQ(Calc(model, 2, -1, -1, -1, 1).f1, -1);

    // A model that was never loaded returns 0 in both directions: forward with a risk of -1 and
    // reverse with level 0.
    CRiskModel empty;
    EXPECT_EQ(Calc(empty, 1, 0, 0, 0, -1).result, 0);
    EXPECT_EQ(Calc(empty, 1, 0, 0, 0, 0).result, 0);
}
