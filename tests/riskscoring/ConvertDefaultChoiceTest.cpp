/*
 * Checks how the factors of one risk system are proposed as sources for the factors of another. A
 * source factor is a candidate only if it has the same number of levels as the target row; titles
 * and positions then decide among the candidates. Proposals are source numbers counted from 1,
 * with 0 for none.
 */
#include "riskscoring/ConvertDefaultChoice.h"

#include <gtest/gtest.h>

#include "tests/riskscoring/RiskModelTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QList<SConvertFactor> Factors(std::initializer_list<std::pair<const char16_t *, int>> list)
{
    QList<SConvertFactor> factors;
    for (const auto &[title, levels] : list)
        factors.append({QString::fromUtf16(title), levels});
    return factors;
}

} // namespace

TEST(ConvertDefaultChoice, ProposesAFactorPerTargetRow)
{
    struct
    {
        // "SEVERITY" takes source 1 although it stands in row 2, so case and position do not
        // matter for equal titles. In the shared case source A is the sole candidate for X and Y,
        // and neither row gets it.
        const char *label;
        QList<SConvertFactor> source, target;
        QList<int> choices;
    } const cases[] = {
        {"same_title_wins_whatever_its_position",
            Factors({{u"Severity", 4}, {u"Exposure", 4}}),
            Factors({{u"Exposure", 4}, {u"SEVERITY", 4}}),
            {2, 1}},
        {"contained_title_is_kept_over_later_candidates",
            Factors({{u"Severity of harm", 3}, {u"Frequency", 3}}),
            Factors({{u"Severity", 3}}),
            {1}},
        {"last_candidate_when_no_title_matches", Factors({{u"A", 3}, {u"B", 3}}), Factors({{u"X", 3}}), {2}},
        {"two_rows_sharing_a_last_resort_both_start_at_none",
            Factors({{u"A", 3}, {u"B", 5}}),
            Factors({{u"X", 3}, {u"Y", 3}}),
            {0, 0}},
        {"no_candidate_with_the_same_level_count", Factors({{u"Severity", 3}}), Factors({{u"Severity", 4}}), {0}},
        {"one_factor_target_gives_one_entry", Factors({{u"Risk", 5}, {u"Other", 2}}), Factors({{u"Risk", 5}}), {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DefaultConvertChoices(c.source, c.target), c.choices);
    }
}

TEST(ConvertDefaultChoice, CandidatesCarryTheirMatchBits)
{
    // The row argument counts from 0 but sourceFactor from 1. "Probability" drops out for having 2
    // levels, yet the third factor keeps its number 3.
    const QList<SConvertCandidate> candidates = ConvertCandidates(
        Factors({{u"Severity", 4}, {u"Probability", 2}, {u"severity class", 4}}), Factors({{u"Severity", 4}}), 0);
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_EQ(candidates.at(0).sourceFactor, 1);
    // Equal titles also set the contains bit.
    EXPECT_EQ(candidates.at(0).matchBits,
        ConvertMatch::SAME_POSITION | ConvertMatch::SAME_TITLE | ConvertMatch::TITLE_CONTAINS);
    EXPECT_EQ(candidates.at(1).sourceFactor, 3);
    EXPECT_EQ(candidates.at(1).matchBits, ConvertMatch::TITLE_CONTAINS);
}

TEST(ConvertDefaultChoice, ReadsTheFactorsOfASystem)
{
    CRiskModel system;
    LoadFromText(system, MapSystemText(3, 4, 2, u"0"_s));
    // Titles and level counts come back in stored order.
    const QList<SConvertFactor> factors = ConvertFactorsOf(system);
    ASSERT_EQ(factors.size(), 2);
    EXPECT_EQ(factors.at(0).title, u"F1"_s);
    EXPECT_EQ(factors.at(0).levelCount, 3);
    EXPECT_EQ(factors.at(1).levelCount, 4);
}
