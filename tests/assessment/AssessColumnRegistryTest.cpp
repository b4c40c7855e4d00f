/*
 * Checks which columns an assessment grid gets, in what order, and what the registry answers about
 * them, without a grid. Rebuild() takes the kind of analysis and the risk system and settles the
 * set of columns; the lookups by position, id or field code then answer from the latest Rebuild().
 * A table of cases covers the set and order, and the later tests cover rebuilding, titles, lookups
 * and the case of no risk system.
 */
#include "assessment/AssessColumnRegistry.h"

#include <QList>

#include "AssessTestSupport.h"
#include "riskscoring/RiskModel.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kinds passed to Rebuild(). With the same system, they differ only in the sub-process column,
// id 1, which PROCESS alone has.
constexpr int PRODUCT = 2;
constexpr int PROCESS = 3;

const SSystemShape kOneFactorMap{{3}, 3, 0, u"0, 1, 2"_s, {}};
// A map has one risk level for each combination of factor levels, so 2 x 2 levels need four
// entries.
const SSystemShape kTwoFactorMap{{2, 2}, 3, 0, u"0, 1, 1, 2"_s, {}};
// Without a map the risk comes from a formula, and only then are there risk value columns.
const SSystemShape kThreeFactorFormula{{2, 2, 2}, 4, 1, {}, {}};

QList<int> ColumnIds(const CAssessColumnRegistry &registry)
{
    QList<int> ids;
    // Positions count from 1; 0 stands for no column.
    for (int position = 1; position <= registry.GetColumnCount(); ++position)
        ids.append(registry.GetColumnIdAt(position));
    return ids;
}

struct SRegistryCase
{
    const char *label;
    int kind;
    const SSystemShape *shape;
    // The expected ids from left to right; ids do not rise with the position.
    QList<int> ids;
    int guideCount;
};

// Ids 10 to 12 are the initial factors and 15 to 17 the final ones; 13 and 18 are the risk levels,
// 14 and 19 the risk values. Two factors with a map therefore lose 12, 14, 17 and 19, and one
// factor loses 11 and 16 as well.
const SRegistryCase kCases[] = {
    {"process_three_factors_by_formula_has_every_column",
        PROCESS,
        &kThreeFactorFormula,
        {26, 1, 2, 3, 4, 30, 5, 6, 35, 10, 11, 12, 13, 14, 7, 34, 15, 16, 17, 18, 19, 25, 8, 9, 27, 28, 29},
        8},
    {"product_has_no_sub_process_column",
        PRODUCT,
        &kThreeFactorFormula,
        {26, 2, 3, 4, 30, 5, 6, 35, 10, 11, 12, 13, 14, 7, 34, 15, 16, 17, 18, 19, 25, 8, 9, 27, 28, 29},
        7},
    {"two_factor_map_drops_third_factors_and_values",
        PROCESS,
        &kTwoFactorMap,
        {26, 1, 2, 3, 4, 30, 5, 6, 35, 10, 11, 13, 7, 34, 15, 16, 18, 25, 8, 9, 27, 28, 29},
        8},
    {"one_factor_map_keeps_only_its_factor",
        PROCESS,
        &kOneFactorMap,
        {26, 1, 2, 3, 4, 30, 5, 6, 35, 10, 13, 7, 34, 15, 18, 25, 8, 9, 27, 28, 29},
        8},
};

} // namespace

TEST(AssessColumnRegistry, IncludesTheColumnsOfKindAndSystem)
{
    for (const SRegistryCase &c : kCases) {
        SCOPED_TRACE(c.label);
        const auto model = MakeSystem(*c.shape);
        CAssessColumnRegistry registry;
        registry.Rebuild(c.kind, model.get());
        EXPECT_EQ(ColumnIds(registry), c.ids);
        EXPECT_EQ(registry.GetColumnCount(), c.ids.size());
        // A process has the guide columns 26, 1, 2, 3, 4, 30, 5 and 6; a product lacks 1 and has
        // seven.
        EXPECT_EQ(registry.GetGuideColumnCount(), c.guideCount);
        // Guide columns lead the grid.
        for (int position = 1; position <= registry.GetColumnCount(); ++position)
            EXPECT_EQ(registry.IsGuideColumn(registry.GetColumnIdAt(position)), position <= c.guideCount);
    }
}

TEST(AssessColumnRegistry, RebuildStartsAfresh)
{
    const auto three = MakeSystem(kThreeFactorFormula);
    const auto two = MakeSystem(kTwoFactorMap);
    CAssessColumnRegistry registry;
    registry.Rebuild(PROCESS, three.get());
    // Of the 27 columns of the first build, the product drops one and the two-factor map four,
    // which leaves 22. Anything carried over would raise the count.
    registry.Rebuild(PRODUCT, two.get());
    EXPECT_EQ(registry.GetColumnCount(), 22);
    EXPECT_EQ(registry.GetGuideColumnCount(), 7);
    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::INITIAL_FACTOR_1 + 2), 0);
    EXPECT_EQ(registry.Find(AssessColumn::SUB_PROCESS), nullptr);
}

TEST(AssessColumnRegistry, RiskColumnsTakeTheirTitlesFromTheSystem)
{
    const auto model = MakeSystem(kThreeFactorFormula);
    CAssessColumnRegistry registry;
    registry.Rebuild(PROCESS, model.get());
    // The factor and risk titles come from the system and repeat in the initial and final columns;
    // the others are fixed.
    const QList<std::pair<int, QString>> titles{
        {AssessColumn::ITEM_ID, u"Item Id"_s},
        {AssessColumn::SUB_PROCESS, u"Machine / Sub-process"_s},
        {AssessColumn::CAUSE, u"Cause/Failure Mode"_s},
        {AssessColumn::INITIAL_FACTOR_1, u"F1"_s},
        {AssessColumn::INITIAL_FACTOR_1 + 2, u"F3"_s},
        {AssessColumn::INITIAL_RISK_LEVEL, u"Risk"_s},
        {AssessColumn::INITIAL_RISK_VALUE, u"Risk Value"_s},
        {AssessColumn::FINAL_FACTOR_1 + 1, u"F2"_s},
        {AssessColumn::FINAL_RISK_LEVEL, u"Risk"_s},
        {AssessColumn::HYPERLINK, u"Hyperlink"_s},
    };
    for (const auto &[id, expected] : titles) {
        // Declared inside the loop, so that a failed lookup cannot pass with the title before it.
        QString title;
        EXPECT_TRUE(registry.GetTitle(id, title));
        EXPECT_EQ(title, expected) << "column " << id;
    }
}

TEST(AssessColumnRegistry, AnswersLookupsByIdAndFieldCode)
{
    const auto model = MakeSystem(kTwoFactorMap);
    CAssessColumnRegistry registry;
    registry.Rebuild(PROCESS, model.get());

    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::CAUSE), AssessColumn::CAUSE);
    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::FINAL_RISK_LEVEL), AssessColumn::FINAL_RISK_LEVEL);
    // Risk values are dropped with a risk map; field 0 and codes without a column find nothing.
    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::INITIAL_RISK_VALUE), 0);
    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::FINAL_RISK_VALUE), 0);
    EXPECT_EQ(registry.GetColumnIdOfField(0), 0);
    EXPECT_EQ(registry.GetColumnIdOfField(AssessField::FREQUENCY), 0);

    // Positions on either side of the valid range, 1 to the column count, give 0.
    EXPECT_EQ(registry.GetColumnIdAt(0), 0);
    EXPECT_EQ(registry.GetColumnIdAt(registry.GetColumnCount() + 1), 0);

    EXPECT_EQ(registry.GetMaxLength(AssessColumn::MEASURES), 375);
    EXPECT_EQ(registry.GetEditKind(AssessColumn::DATE), AssessEditKind::DATE);
    EXPECT_EQ(registry.GetEditKind(AssessColumn::STATUS), AssessEditKind::LIST);
    EXPECT_EQ(registry.GetFactorSet(AssessColumn::FINAL_FACTOR_1 + 1), 2);
    // Factor indexes count from 1. An included column that is no factor gives 0, and an id without
    // a column gives -1, as the end of this test shows.
    EXPECT_EQ(registry.GetFactorIndex(AssessColumn::FINAL_FACTOR_1 + 1), 2);
    EXPECT_EQ(registry.GetFactorIndex(AssessColumn::INITIAL_RISK_LEVEL), 0);
    EXPECT_EQ(registry.GetPaneGroup(AssessColumn::CONTROL_SYSTEM), 12);
    EXPECT_TRUE(registry.IsReadOnly(AssessColumn::HAZARD));
    EXPECT_FALSE(registry.IsReadOnly(AssessColumn::CAUSE));
    EXPECT_TRUE(registry.IsFilterable(AssessColumn::STATUS));
    EXPECT_FALSE(registry.IsFilterable(AssessColumn::DATE));

    // A column that is not included answers like no column at all.
    QString title = u"x"_s;
    // A failed lookup empties the title instead of leaving the old text.
    EXPECT_FALSE(registry.GetTitle(AssessColumn::INITIAL_FACTOR_1 + 2, title));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(registry.GetFieldCode(AssessColumn::INITIAL_RISK_VALUE), 0);
    EXPECT_EQ(registry.GetFactorIndex(20), -1);
}

TEST(AssessColumnRegistry, WithoutASystemHasNoFactorColumns)
{
    CAssessColumnRegistry registry;
    registry.Rebuild(PRODUCT, nullptr);
    // The risk level columns 13 and 18 stay without a system, while the factors and risk values
    // go.
    EXPECT_EQ(ColumnIds(registry), (QList<int>{26, 2, 3, 4, 30, 5, 6, 35, 13, 7, 34, 18, 25, 8, 9, 27, 28, 29}));
    QString title = u"x"_s;
    // True with an empty title means that the column exists but no system names it.
    EXPECT_TRUE(registry.GetTitle(AssessColumn::INITIAL_RISK_LEVEL, title));
    EXPECT_TRUE(title.isEmpty());
}
