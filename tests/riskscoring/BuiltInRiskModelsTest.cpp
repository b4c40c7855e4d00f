/*
 * Loads the built-in risk systems by resource number and holds them against two hand-written
 * tables. A parameterised fixture loads a fresh model for each row of the first table, checks its
 * texts and map, then runs each risk level back to a combination and forward again. A later test
 * walks the second table, turns each model into strings for the phases before and after risk
 * reduction, and compares them with the row. Most reading goes through one numbered query call,
 * where position 0 is the risk and positions from 1 are the factors. The other tests cover
 * lookups, name helpers and shared models.
 */
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One expected system. The strings are compared exactly, so spelling, spacing and separators have
// to match what the model returns.
struct SBuiltInCase
{
    // Also becomes the name of the generated test, so two rows must not share a number. The Id
    // could not serve: 278 and 416 have the same one.
    unsigned resource;
    QString description;
    QString id;
    QString dimensions; // query code 2
    // Answer to query code 18. With 0 the risk is read from a map; with 3 the factor values are
    // added and the sum is compared with the risk thresholds.
    int calculation;
    QString map; // risk level of every combination in cell order, "" for formula systems
    QString names; // level names of factor 1, then the risk level names
};

// GoogleTest finds this overload through the namespace of the type and uses it to print the
// parameter. Without it a failure message would show the bytes of the struct.
void PrintTo(const SBuiltInCase &c, std::ostream *os)
{
    *os << c.resource;
}

// 4 x 5 x 15 = 300 cells, written as two string pieces for each level of factor 1: 45 cells for
// the first three levels of factor 2, then 30 for the last two. The cell of levels (i, j, k) is (i
// x 5 + j) x 15 + k, so the first 1 in the text, at cell 14, belongs to (0, 0, 14). The space at
// the end of each piece keeps the numbers apart when the pieces are joined.
const QString kSilMap = u"0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 0 0 0 1 0 0 1 0 1 1 "
                        "0 0 0 0 0 1 0 0 1 0 1 1 0 1 2 0 0 1 0 0 1 0 1 1 0 1 2 1 1 2 "
                        "0 0 0 0 0 1 0 0 1 0 1 1 0 1 2 0 0 1 0 0 1 0 1 1 0 1 2 1 1 2 0 0 1 0 1 1 0 1 2 1 1 2 1 2 2 "
                        "0 1 1 0 1 2 1 1 2 1 2 2 1 2 3 0 1 2 1 1 2 1 2 2 1 2 3 2 2 3 "
                        "0 1 1 0 1 2 1 1 2 1 2 2 1 2 3 0 1 2 1 1 2 1 2 2 1 2 3 2 2 3 1 1 2 1 2 2 1 2 3 2 2 3 2 3 3 "
                        "1 2 2 1 2 3 2 2 3 2 3 3 2 3 4 1 2 3 2 2 3 2 3 3 2 3 4 3 3 4 "
                        "3 3 3 3 3 3 3 3 3 3 3 3 3 3 4 3 3 3 3 3 3 3 3 3 3 3 4 3 3 4 3 3 3 3 3 3 3 3 4 3 3 4 3 4 4 "
                        "3 3 3 3 3 4 3 3 4 3 4 4 3 4 4 3 3 4 3 3 4 3 4 4 3 4 4 4 4 4"_s;

// Cells run with the last factor changing fastest. In 374, levels (2, 1) are cell 2 x 4 + 1 = 9,
// which holds 2; the four names of factor 1 come first in the name list, so risk level 2 is entry
// 4 + 2, "Medium". Row 283 has no stored map to read: its cells are the results of its sums, for
// example 300 + 200 = 500 at levels (2, 1), which lies between the thresholds 400 and 600 and
// gives level 1 in cell 7.
const SBuiltInCase kBuiltIns[] = {
    {374,
        u"Machine tool industry risk assessment system"_s,
        u"{E8BF87A1-A10D-11d4-BEED-00A0CC272509}"_s,
        u"[4 x 4] x 4"_s,
        0,
        u"0 0 1 2 0 1 2 3 1 2 3 3 1 2 3 3"_s,
        u"Minor|Moderate|Serious|Catastrophic|Negligible|Low|Medium|High"_s},
    {281,
        u"Original quillestra 1.x system"_s,
        u"{E8BF87A7-A10D-11d4-BEED-00A0CC272509}"_s,
        u"[4 x 4] x 4"_s,
        0,
        u"0 0 0 0 0 1 1 1 0 2 3 3 0 2 3 3"_s,
        u"Minimal|Slight|Serious|Catastrophic|Negligible|Low|Moderate|High"_s},
    {278,
        u"Robotics(US) Risk Model"_s,
        u"{CE77B9A0-9723-11d5-BEF7-00A0CC272509}"_s,
        u"[2 x 2 x 2] x 7"_s,
        0,
        u"0 1 2 3 4 4 5 6"_s,
        u"S1|S2|R4|R3B|R3A|R2C|R2B|R2A|R1"_s},
    {416,
        u"Robotics(US) Risk Model"_s,
        u"{CE77B9A0-9723-11d5-BEF7-00A0CC272509}"_s,
        u"[2 x 2 x 2] x 7"_s,
        0,
        u"0 1 2 3 4 4 5 6"_s,
        u"S1|S2|Simple (R4)|Simple (R3B)|Single channel (R3A)|Single channel (R2C)|"
        "Single channel w/ monitoring (R2B)|Control reliable (R2A)|Control reliable (R1)"_s},
    {414,
        u"safety related parts of control systems - Performance Levels"_s,
        u"{1AFC0980-BD74-48d4-BF5E-9E210B00CBE0}"_s,
        u"[2 x 2 x 2] x 5"_s,
        0,
        u"0 1 1 2 2 3 3 4"_s,
        u"S1|S2|a|b|c|d|e"_s},
    {415,
        u"Safety related control systems, risk graph, Categories"_s,
        u"{192BFF20-15FC-48AC-8378-EEBC62E87BD3}"_s,
        u"[2 x 2 x 2] x 5"_s,
        0,
        u"1 1 1 1 2 3 3 4"_s,
        u"S1|S2|Category B|Category 1|Category 2|Category 3|Category 4"_s},
    {1870,
        u"Vossline CSA Method"_s,
        u"{8FF89C2A-76C4-4CEA-BC97-7999C549460B}"_s,
        u"[2] x 2"_s,
        0,
        u"0 1"_s,
        u"Moderate|Serious|PLd, Cat 3, DC medium|PLe, Cat 4, DC high"_s},
    {1872,
        u"Robotics(US) Risk Model (2015)"_s,
        u"{4DCF3AC8-42AF-44A0-A1C0-C923320CDE44}"_s,
        u"[3 x 3 x 3] x 5"_s,
        0,
        u"0 0 0 0 1 1 1 1 1 1 1 1 2 2 2 2 3 3 1 1 1 3 3 3 3 3 4"_s,
        u"S1 Minor|S2 Moderate|S3 Serious|PL c, Structure 1|PL c, Structure 2|PL d, Structure 2|"
        "PL d, Structure 3|PL e, Structure 4"_s},
    {1875,
        u"SIL 62061"_s,
        u"{51ACC7EE-C163-4d92-9AFE-CEE001903437}"_s,
        u"[4 x 5 x 15] x 5"_s,
        0,
        kSilMap,
        u"1|2|3|4|<>|OM|SIL1|SIL2|SIL3"_s},
    {421,
        u"Simple Risk Only"_s,
        u"{8563CD6E-7216-4D2D-82B2-8F21E72ADCB4}"_s,
        u"[3 x 1] x 3"_s,
        0,
        u"0 1 2"_s,
        u"Low|Moederate|High|Low|Medium|High"_s},
    {277,
        u"Ferrow 3 factor model"_s,
        u"{4FBB7EA0-325E-11d5-BEF3-00A0CC272509}"_s,
        u"[2 x 2 x 2] x 7"_s,
        0,
        u"0 1 2 3 4 4 5 6"_s,
        u"S1|S2|R1|R2A|R2B|R3A|R3B|R3C|R4"_s},
    {279,
        u"Semiconductor industry risk model"_s,
        u"{C6EEBD00-33F0-11d5-BEF3-00A0CC272509}"_s,
        u"[4 x 5] x 5"_s,
        0,
        u"0 0 1 1 2 0 1 1 2 3 1 1 2 3 4 1 2 3 4 4"_s,
        u"Minor|Moderate|Severe|Catastrophic|Slight|Low|Medium|High|Critical"_s},
    {280,
        u"Severity, Exposure and Probability"_s,
        u"{47822A01-5DBA-11d4-BEED-00A0CC272509}"_s,
        u"[4 x 4 x 4] x 3"_s,
        0,
        u"0 0 0 0 0 0 0 1 0 0 1 1 0 1 1 2 0 0 0 0 0 0 1 1 0 1 1 2 0 1 2 2 "
        "0 0 1 1 0 1 1 2 1 1 2 2 1 2 2 2 0 1 1 1 1 1 2 2 1 2 2 2 1 2 2 2"_s,
        u"Minimal|Slight|Serious|Catastrophic|Low|Moderate|High"_s},
    {283,
        u"Orlex 4 + 3 Risk Evaluation Table"_s,
        u"{0F3091C0-7473-11d5-BEF6-00A0CC272509}"_s,
        u"[4 x 3] x 3"_s,
        3,
        u"0 0 1 0 1 1 1 1 2 1 2 2"_s,
        u"First Aid|Recordable|Lost Time|Death / Permanent Disability|Tolerable|Undesirable|Intolerable"_s},
};

// GoogleTest builds a new fixture object for each test and row, so no state passes from one system
// to the next.
class BuiltInRiskModelTest : public testing::TestWithParam<SBuiltInCase>
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the model
    // without checking again that it loaded.
    void SetUp() override { ASSERT_TRUE(LoadRiskModelResource(m_model, GetParam().resource, u"Built-in"_s)); }

    // Query code 10 counts levels: position 0 gives the number of risk levels, positions from 1
    // the levels of that factor. The position is the one shown in the given phase, which may
    // differ from the stored order.
    int Levels(int phase, int position) const { return m_model.GetInfo(10, phase, position, 0, nullptr); }

    // Every combination of the phase's positions in cell order.
    template <class Visit>
    void ForEachCombination(int phase, Visit visit) const
    {
        // The factor count is read from phase 1 for both phases, since phase 2 shows the same
        // factors in its own order. The level counts below must come from the phase asked for,
        // because a position can hold a different factor there.
        const int factors = m_model.GetInfo(1, 1, 0, 0, nullptr);
        // A factor the system does not have counts as one level, so its loop runs once instead of
        // dropping all combinations.
        const int l2 = factors >= 2 ? Levels(phase, 2) : 1;
        const int l3 = factors >= 3 ? Levels(phase, 3) : 1;
        // The last position changes fastest, which is the cell order of the maps. Positions the
        // system lacks are handed on as -1, not as level 0, so a one-factor system is visited as
        // (i, -1, -1).
        for (int i = 0; i < Levels(phase, 1); ++i)
            for (int j = 0; j < l2; ++j)
                for (int k = 0; k < l3; ++k)
                    visit(i, factors >= 2 ? j : -1, factors >= 3 ? k : -1);
    }

    CRiskModel m_model;
};

} // namespace

TEST_P(BuiltInRiskModelTest, LoadsAsDescribed)
{
    // Besides the stored texts, this shows that the name is the one passed to the loader and that
    // a model from a resource has no file path.
    const SBuiltInCase &c = GetParam();
    QString text;
    m_model.GetInfo(3, 1, 0, 0, &text);
    EXPECT_EQ(text, c.description);
    EXPECT_EQ(m_model.GetId(), c.id);
    m_model.GetInfo(2, 1, 0, 0, &text);
    EXPECT_EQ(text, c.dimensions);
    EXPECT_EQ(m_model.GetInfo(18, 1, 0, 0, nullptr), c.calculation);
    EXPECT_EQ(m_model.GetName(), u"Built-in"_s);
    EXPECT_TRUE(m_model.GetFilePath().isEmpty());

    QStringList names;
    // Factor 1 comes before position 0, the risk, to match the order of the expected name list.
    // Names of the other factors are checked with the second table.
    for (int factor : {1, 0}) {
        for (int i = 0; i < m_model.GetInfo(10, 1, factor, 0, nullptr); ++i) {
            m_model.GetInfo(8, 1, factor, i, &text);
            names.append(text);
        }
    }
    EXPECT_EQ(names.join(u'|'), c.names);

    QStringList cells;
    ForEachCombination(1, [&](int i, int j, int k) {
        // The call takes its positions and the risk by reference, so it works on local copies. A
        // risk of -1 asks for the forward direction, from positions to level.
        int f1 = i, f2 = j, f3 = k, risk = -1;
        // A refused combination leaves a dash in its own place, so the cells after it stay aligned
        // and the failure message shows where it happened.
        cells.append(m_model.CalcRiskLevel(1, f1, f2, f3, risk) ? QString::number(risk) : u"-"_s);
    });
    EXPECT_EQ(cells.join(u' '), c.map);
}

// Where several cells hold a level, the reverse call may pick one of them by its tie-break. The
// test therefore does not fix the positions; it only requires that they lead forward to the same
// level.
TEST_P(BuiltInRiskModelTest, ReverseThenForwardGivesTheLevelBack)
{
    for (int phase : {1, 2}) {
        for (int risk = 0; risk < m_model.GetInfo(10, phase, 0, 0, nullptr); ++risk) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " risk " << risk);
            // All positions start at -1, meaning none is given, and a level of 0 or more selects
            // the reverse direction.
            int f1 = -1, f2 = -1, f3 = -1, level = risk;
            ASSERT_EQ(m_model.CalcRiskLevel(phase, f1, f2, f3, level), 1);
            // A level that no cell holds still returns 1 but leaves position 1 negative. Resource
            // 415 has this case: its map starts at 1, so level 0, "Category B", is never reached.
            // The full walk then proves that the level is really absent and was not just missed.
            if (f1 < 0) {
                // No combination reaches the level.
                ForEachCombination(phase, [&](int i, int j, int k) {
                    int a = i, b = j, c = k, result = -1;
                    m_model.CalcRiskLevel(phase, a, b, c, result);
                    EXPECT_NE(result, risk);
                });
                continue;
            }
            int forward = -1;
            // The positions found go straight back in, with the risk reset to -1; a level left in
            // it would start a second reverse search.
            ASSERT_EQ(m_model.CalcRiskLevel(phase, f1, f2, f3, forward), 1);
            EXPECT_EQ(forward, risk);
        }
    }
}

// The generator names each test by its resource number. GoogleTest requires these names to be
// unique and made of letters, digits or underscores, which the braces and dashes of an Id would
// break.
INSTANTIATE_TEST_SUITE_P(Resources, BuiltInRiskModelTest, testing::ValuesIn(kBuiltIns), [](const auto &info) {
    return std::to_string(info.param.resource);
});

// Checks settings that the second table leaves out with -1 for 277 and 279, because the loader
// derives them from the Id.
TEST(BuiltInRiskModels, OldFilesGetTheirIdRules)
{
    CRiskModel semiconductor, category;
    ASSERT_TRUE(LoadRiskModelResource(semiconductor, 279, {}));
    // The prefix style belongs to a position: numbers for factor 1, letters for factor 2 and none
    // for the risk.
    EXPECT_EQ(semiconductor.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_NUMBER);
    EXPECT_EQ(semiconductor.GetInfo(17, 1, 2, 0, nullptr), CRiskModel::PREFIX_LETTER);
    EXPECT_EQ(semiconductor.GetInfo(17, 1, 0, 0, nullptr), CRiskModel::PREFIX_NONE);
    EXPECT_TRUE(semiconductor.IsSemiconductorModelId());

    ASSERT_TRUE(LoadRiskModelResource(category, 277, {}));
    EXPECT_EQ(category.GetInfo(4, 1, 0, 0, nullptr), 1);
    QString label;
    // Query code 9 gives a longer label than code 8, which returns just "R1" for this level.
    category.GetInfo(9, 1, 0, 0, &label);
    EXPECT_EQ(label, u"R1 Control reliable"_s);

    CRiskModel robotics;
    ASSERT_TRUE(LoadRiskModelResource(robotics, 416, {}));
    // The argument narrows the check: this model passes for 0 and fails for 1, while -1 accepts it
    // as well.
    EXPECT_TRUE(robotics.IsRoboticsModelId(0));
    EXPECT_FALSE(robotics.IsRoboticsModelId(1));
    EXPECT_TRUE(robotics.IsRoboticsModelId(-1));
}

TEST(BuiltInRiskModels, Tables)
{
    // Pairs of legacy flag and creator number with the system each must lead to. Creator 2 gives
    // the same system for both flags, while the other two rows each need their own pair.
    const struct
    {
        int legacy, creator;
        QString name;
        unsigned resource;
    } bases[] = {
        {0, 1, u"ANSI B11.0 (TR3) Two Factor"_s, 374},
        {0, 2, u"ANSI RIA R15.06-1999"_s, 278},
        {1, 4, u"quillestra 1.x"_s, 281},
        {1, 2, u"ANSI RIA R15.06-1999"_s, 278},
    };
    for (const auto &b : bases) {
        const SBuiltInRiskModel entry = GetBaseRiskModelResource(b.legacy, b.creator);
        EXPECT_EQ(entry.name, b.name);
        EXPECT_EQ(entry.resource, b.resource);
    }

    // The lookup ignores case but returns the new name in its own spelling. A name that is already
    // current gives an empty string, so callers can tell that there is nothing to replace.
    EXPECT_EQ(SupersededRiskModelName(u"semi s10 (2015)"_s), u"SEMI S10 (2023)"_s);
    EXPECT_EQ(SupersededRiskModelName(u"ANSI B11.0 (TR3) Two Factor"_s), u"ANSI B11.0 Two Factor"_s);
    EXPECT_TRUE(SupersededRiskModelName(u"SEMI S10 (2023)"_s).isEmpty());

    EXPECT_EQ(CombinedLevelIndex(2, 1), 7);
    // A missing level on either side makes the whole index -1, so it cannot be mistaken for a real
    // entry.
    EXPECT_EQ(CombinedLevelIndex(-1, 0), -1);
    EXPECT_EQ(CombinedLevelIndex(0, -1), -1);
    EXPECT_EQ(StripRmdExtension(u"Plant.rmd"_s), u"Plant"_s);
    // The extension is matched with its case, and a name that is nothing but the extension is
    // kept, as cutting it would leave an empty name.
    EXPECT_EQ(StripRmdExtension(u"a.RMD"_s), u"a.RMD"_s);
    EXPECT_EQ(StripRmdExtension(u".rmd"_s), u".rmd"_s);
    EXPECT_EQ(NormalizeSafetyModelType(11), 11);
}

TEST(BuiltInRiskModels, SafetyAndRiskOnlyModels)
{
    const CRiskModel *iso = GetBuiltInSafetyRiskModel(1, true);
    ASSERT_NE(iso, nullptr);
    EXPECT_TRUE(iso->IsLoaded());
    EXPECT_EQ(iso->GetName(), u"ISO 13849-1 (2015)"_s);
    // Comparing the pointers, not the contents, is what shows that both calls share one model
    // object.
    EXPECT_EQ(GetBuiltInSafetyRiskModel(1, false), iso) << "loaded once, kept for the run";

    // Two kinds of "no model" have to be told apart: type 3 exists but gives an object that is not
    // loaded, while 8 and -1 lie outside the range and give null. A caller needs both the null
    // check and IsLoaded.
    const CRiskModel *none = GetBuiltInSafetyRiskModel(3, true);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsLoaded());
    EXPECT_EQ(GetBuiltInSafetyRiskModel(8, true), nullptr);
    EXPECT_EQ(GetBuiltInSafetyRiskModel(-1, true), nullptr);

    const CRiskModel *riskOnly = GetRiskOnlyModel(0);
    const CRiskModel *twoFactor = GetRiskOnlyModel(1);
    // Must be fatal, since both pointers are used just below.
    ASSERT_TRUE(riskOnly && twoFactor);
    // The Id is that of resource 421 in the first table.
    EXPECT_EQ(riskOnly->GetId(), u"{8563CD6E-7216-4D2D-82B2-8F21E72ADCB4}"_s);
    EXPECT_EQ(twoFactor->GetName(), u"ANSI B11.0 (TR3) Two Factor"_s);
    EXPECT_EQ(GetRiskOnlyModel(2), nullptr);
}

namespace {

// The built-in systems as their tables give them, transcribed by hand: the settings, each factor's
// title and level names (with values in hundredths where not 0), and the risk title, description title
// and levels with colour and threshold (where not 0). The settings the loader derives from the Id of an
// old file without a Schema are left out for those files (-1).
struct STabledModel
{
    unsigned resource;
    // Answers to query codes 16, 17, 18 and 4, the last one for phase 1 and phase 2. A prefix of
    // -1 skips that check; a displayMode of -1 skips both display modes.
    int order, prefix, calculation, displayMode, postDisplayMode;
    QString factors; // "Title: name | name =value; Title: ..."
    QString risk; // "Title / Description title: name #colour >threshold | ..."
    QString postFactors; // the factor titles in the order the phase after risk reduction shows them
    // Left empty where no comparison is wanted, as for 1875 and 283.
    QString postMap; // the risk level of every combination after risk reduction, in that order
};

// The map after risk reduction is a map of its own, not always the first one reordered. In 278 the
// levels S2, E1, A1 are cell 4 before, with risk level 4. Afterwards the order is Exposure,
// Avoidance, Severity, so the same levels are cell (0 x 2 + 0) x 2 + 1 = 1, which holds 1. Colours
// are written as decimal numbers after the # sign.
const STabledModel kTabled[] = {
    {374,
        0,
        0,
        0,
        0,
        0,
        u"Severity: Minor | Moderate | Serious | Catastrophic; Probability: Remote | Unlikely | Likely | Very Likely"_s,
        u"Risk Level / Description: Negligible #16777215 | Low #65280 | Medium #65535 | High #255"_s,
        u"Severity; Probability"_s,
        u"0 0 1 2 0 1 2 3 1 2 3 3 1 2 3 3"_s},
    {281,
        0,
        0,
        0,
        0,
        0,
        u"Severity: Minimal | Slight | Serious | Catastrophic; Probability: Negligible | Unlikely | Possible | Probable"_s,
        u"Risk Level / Description: Negligible #65280 | Low #8454143 | Moderate #65535 | High #255"_s,
        u"Severity; Probability"_s,
        u"0 0 0 0 0 1 1 1 0 2 3 3 0 2 3 3"_s},
    {278,
        0,
        0,
        0,
        1,
        1,
        u"Severity: S1 | S2; Exposure: E1 | E2; Avoidance: A1 | A2"_s,
        u"Risk Category / Description: R4 #65280 | R3B #65280 | R3A #8454143 | R2C #8454143 | R2B #65535 | R2A #65535 "
        u"| "
        "R1 #255"_s,
        u"Exposure; Avoidance; Severity"_s,
        u"0 1 2 4 2 5 3 6"_s},
    {416,
        0,
        0,
        0,
        1,
        1,
        u"Severity: S1 | S2; Exposure: E1 | E2; Avoidance: A1 | A2"_s,
        u"Risk Category / Description: Simple (R4) #65280 | Simple (R3B) #65280 | Single channel (R3A) #8454143 | "
        "Single channel (R2C) #8454143 | Single channel w/ monitoring (R2B) #65535 | Control reliable (R2A) #65535 | "
        "Control reliable (R1) #255"_s,
        u"Exposure; Avoidance; Severity"_s,
        u"0 1 2 4 2 5 3 6"_s},
    {414,
        1,
        0,
        0,
        1,
        1,
        u"Severity: S1 | S2; Exposure: F1 | F2; Avoidance: P1 | P2"_s,
        u"Performance Level (PL) / General Description - See ISO 13849-1:2015 for details: a #65280 | b #65280 | "
        "c #8454143 | d #65535 | e #255"_s,
        u"Severity; Exposure; Avoidance"_s,
        u"0 1 1 2 2 3 3 4"_s},
    {415,
        1,
        0,
        0,
        2,
        2,
        u"Severity: S1 | S2; Exposure: F1 | F2; Avoidance: P1 | P2"_s,
        u"Risk Category / General Description - See ISO 13849-1 / EN 954 for details: Category B #65280 | "
        "Category 1 #65280 | Category 2 #8454143 | Category 3 #65535 | Category 4 #255"_s,
        u"Severity; Exposure; Avoidance"_s,
        u"1 1 1 1 2 3 3 4"_s},
    {1870,
        1,
        0,
        0,
        1,
        1,
        u"Severity: Moderate | Serious"_s,
        u"Design Specification / General Description: PLd, Cat 3, DC medium #65535 | PLe, Cat 4, DC high #255"_s,
        u"Severity"_s,
        u"0 1"_s},
    {1872,
        0,
        0,
        0,
        0,
        0,
        u"Severity: S1 Minor | S2 Moderate | S3 Serious; Exposure: E0 Prevented | E1 Low Exposure | E2 High Exposure; "
        "Avoidance: A1 Likely | A2 Not Likely | A3 Not Possible"_s,
        u"Risk Level / : PL c, Structure 1 #65280 | PL c, Structure 2 #65535 | PL d, Structure 2 #26367 | "
        "PL d, Structure 3 #255 | PL e, Structure 4 #16744512"_s,
        u"Severity; Exposure; Avoidance"_s,
        u"0 0 0 0 1 1 1 1 1 1 1 1 2 2 2 2 3 3 1 1 1 3 3 3 3 3 4"_s},
    {1875,
        0,
        0,
        0,
        0,
        0,
        u"Severity: 1 | 2 | 3 | 4; Frequency: 1 | 2 | 3 | 4 | 5; Probability + Avoidance: 1-1 | 1-3 | 1-4 | 2-1 | 2-3 "
        u"| "
        "2-4 | 3-1 | 3-3 | 3-4 | 4-1 | 4-3 | 4-4 | 5-1 | 5-3 | 5-4"_s,
        u"Risk Level / Description: <> #16777215 | OM #65280 | SIL1 #65535 | SIL2 #26367 | SIL3 #255"_s,
        u"Severity; Frequency; Probability + Avoidance"_s,
        {}},
    {421,
        0,
        0,
        0,
        0,
        0,
        u"Risk: Low | Moederate | High; N/A: N/A"_s,
        u"Risk Level / Description: Low #65280 | Medium #65535 | High #255"_s,
        u"Risk; N/A"_s,
        u"0 1 2"_s},
    {277,
        0,
        -1,
        0,
        -1,
        -1,
        u"Severity: S1 | S2; Exposure: E1 | E2; Avoidance: A1 | A2"_s,
        u"Category / Description: R1 #65280 | R2A #65280 | R2B #8454143 | R3A #8454143 | R3B #65535 | R3C #65535 | "
        "R4 #255"_s,
        u"Severity; Exposure; Avoidance"_s,
        u"0 1 2 3 4 4 5 6"_s},
    {279,
        0,
        -1,
        0,
        -1,
        -1,
        u"Severity: Minor | Moderate | Severe | Catastrophic; Likelihood: Unlikely | Rare | Possible | Likely | "
        "Frequent"_s,
        u"Risk Level / Description: Slight #16777215 | Low #16777215 | Medium #16777215 | High #16777215 | "
        "Critical #16777215"_s,
        u"Severity; Likelihood"_s,
        u"0 0 1 1 2 0 1 1 2 3 1 1 2 3 4 1 2 3 4 4"_s},
    {280,
        0,
        0,
        0,
        0,
        0,
        u"Severity: Minimal | Slight | Serious | Catastrophic; Exposure: None | Remote | Occasional | Frequent; "
        "Probability: Negligible | Unlikely | Possible | Probable"_s,
        u"Risk Level / Description: Low #65280 | Moderate #65535 | High #255"_s,
        u"Severity; Exposure; Probability"_s,
        u"0 0 0 0 0 0 0 1 0 0 1 1 0 1 1 2 0 0 0 0 0 0 1 1 0 1 1 2 0 1 2 2 "
        "0 0 1 1 0 1 1 2 1 1 2 2 1 2 2 2 0 1 1 1 1 1 2 2 1 2 2 2 1 2 2 2"_s},
    {283,
        0,
        -1,
        3,
        -1,
        -1,
        u"Severity: First Aid =100 | Recordable =200 | Lost Time =300 | Death / Permanent Disability =400; "
        "Occurrence: Unlikely =100 | Likely =200 | Certain =300"_s,
        u"Risk Level / Description: Tolerable #65280 | Undesirable #65535 >400 | Intolerable #255 >600"_s,
        u"Severity; Occurrence"_s,
        {}},
};

// The model in the form of the table above, for one phase.
void Describe(const CRiskModel &model, int phase, QString &factors, QString &risk, QString &titles)
{
    QString text;
    QStringList described, titleList;
    // Factors are counted from 1 because position 0 is the risk, which is described separately
    // below.
    for (int k = 1; k <= model.GetInfo(1, phase, 0, 0, nullptr); ++k) {
        model.GetInfo(5, phase, k, 0, &text);
        titleList.append(text);
        QStringList levels;
        for (int i = 0; i < model.GetInfo(10, phase, k, 0, nullptr); ++i) {
            model.GetInfo(8, phase, k, i, &text);
            // Factor values come in hundredths. A value of 0 is left out of the text, so map
            // systems show bare names and 283 gives "First Aid =100".
            const int value = model.GetInfo(13, phase, k, i, nullptr);
            levels.append(value != 0 ? u"%1 =%2"_s.arg(text).arg(value) : text);
        }
        described.append(titleList.last() + u": "_s + levels.join(u" | "_s));
    }
    factors = described.join(u"; "_s);
    titles = titleList.join(u"; "_s);

    QString title, descriptionTitle;
    model.GetInfo(5, phase, 0, 0, &title);
    // May be empty, as in 1872, where the text then reads "Risk Level / : " before the first
    // level.
    model.GetInfo(6, phase, 0, 0, &descriptionTitle);
    QStringList levels;
    for (int i = 0; i < model.GetInfo(10, phase, 0, 0, nullptr); ++i) {
        quint32 colour = 0;
        model.GetInfo(8, phase, 0, i, &text);
        // The colour comes back through the last argument, so no text is asked for here.
        model.GetInfo(14, phase, 0, i, nullptr, &colour);
        // The same query code that gives a factor level its value gives a risk level its
        // threshold. A threshold of 0 is not written, so the lowest level of 283 has no ">" part.
        const int threshold = model.GetInfo(13, phase, 0, i, nullptr);
        levels.append(u"%1 #%2"_s.arg(text).arg(colour) + (threshold != 0 ? u" >%1"_s.arg(threshold) : QString()));
    }
    risk = title + u" / "_s + descriptionTitle + u": "_s + levels.join(u" | "_s);
}

} // namespace

TEST(BuiltInRiskModels, EverySystemHoldsWhatItsTableGives)
{
    for (const STabledModel &t : kTabled) {
        // Names the resource in each failure message, since all systems run inside this one test.
        SCOPED_TRACE(testing::Message() << "FILE " << t.resource);
        CRiskModel model;
        ASSERT_TRUE(LoadRiskModelResource(model, t.resource, u"Built-in"_s));
        EXPECT_EQ(model.GetInfo(16, 1, 0, 0, nullptr), t.order);
        if (t.prefix >= 0) {
            EXPECT_EQ(model.GetInfo(17, 1, 0, 0, nullptr), t.prefix);
        }
        EXPECT_EQ(model.GetInfo(18, 1, 0, 0, nullptr), t.calculation);
        if (t.displayMode >= 0) {
            EXPECT_EQ(model.GetInfo(4, 1, 0, 0, nullptr), t.displayMode);
            EXPECT_EQ(model.GetInfo(4, 2, 0, 0, nullptr), t.postDisplayMode);
        }

        QString factors, risk, titles;
        Describe(model, 1, factors, risk, titles);
        EXPECT_EQ(factors, t.factors);
        EXPECT_EQ(risk, t.risk);
        // After risk reduction the same levels show, in the order of that phase's factors.
        QString postFactors, postRisk;
        // Overwrites the phase 1 titles, which are no longer needed because they are already part
        // of the factor text. The factor text of phase 2 is not compared; only the order of its
        // titles is.
        Describe(model, 2, postFactors, postRisk, titles);
        EXPECT_EQ(postRisk, t.risk);
        EXPECT_EQ(titles, t.postFactors);

        if (t.postMap.isEmpty())
            continue;
        const int factorCount = model.GetInfo(1, 2, 0, 0, nullptr);
        // Positions past the factor count act as one level, so three fixed loops serve systems
        // with one, two or three factors.
        const auto levelsAt = [&](int k) { return k <= factorCount ? model.GetInfo(10, 2, k, 0, nullptr) : 1; };
        QStringList cells;
        for (int i = 0; i < levelsAt(1); ++i)
            for (int j = 0; j < levelsAt(2); ++j)
                for (int k = 0; k < levelsAt(3); ++k) {
                    // Positions the system does not have must be -1, and the level starts at -1 to
                    // ask for the forward direction.
                    int f1 = i, f2 = factorCount >= 2 ? j : -1, f3 = factorCount >= 3 ? k : -1, level = -1;
                    cells.append(model.CalcRiskLevel(2, f1, f2, f3, level) ? QString::number(level) : u"-"_s);
                }
        EXPECT_EQ(cells.join(u' '), t.postMap);
    }
}
