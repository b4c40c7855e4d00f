/*
 * Checks a single risk model in memory: queries through GetInfo, changes through SetInfo,
 * comparison, copying, and behaviour on damaged input. Most tests build a small system with
 * MapSystemText, load it through LoadFromText and query it by code, phase, factor and index.
 * Factor 0 stands for the risk levels and 1 upwards for the factors, while level indexes start at
 * 0. Values are held in hundredths, so 250 is shown as 2.50.
 */
#include <QString>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "library/LibraryPassword.h"
#include "riskscoring/RiskModel.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Three factors whose phase-2 order is stored factors 2, 3, 1, with 2, 3 and 4 levels.
const QString kPostPhaseSystem = uR"([General]
Schema=3
Id={4FBB7EA0-325E-11d5-BEF3-00A0CC272509}
LastModifiedLow=5
LastModifiedHigh=6
[Details]
Factors=3
Order=1
PostPhase=1
DisplayMode=0
PostDisplayMode=1
[Factor1]
Title=Severity
PostIndex=2
Levels=2
Name1=S1
Description1=slight
Name2=S2
[Factor2]
Title=Exposure
PostIndex=3
Levels=3
Name1=E1
Name2=E2
Name3=E3
[Factor3]
Title=Avoidance
PostIndex=1
Levels=4
Name1=A1
Name2=A2
Name3=A3
Name4=A4
[Risk]
Title=Risk Level
Levels=2
Name1=Low
Name2=High
)"_s;

// Returns "unchanged" when GetInfo leaves the text alone, so a query that writes nothing cannot
// pass for one that writes an empty text.
QString Text(const CRiskModel &model, int code, int phase, int factor, int index)
{
    QString text = u"unchanged"_s;
    model.GetInfo(code, phase, factor, index, &text);
    return text;
}

} // namespace

// Before anything is loaded, every code from 0 to 24 answers 0, and setting the name is refused as
// well.
TEST(RiskModel, EmptyModelAnswersZero)
{
    CRiskModel model;
    QString text = u"kept"_s;
    EXPECT_FALSE(model.IsLoaded());
    for (int code = 0; code <= 24; ++code)
        EXPECT_EQ(model.GetInfo(code, 1, 0, 0, &text), 0) << code;
    QString name = u"x"_s;
    EXPECT_EQ(model.SetInfo(0, 0, 0, &name, 0), 0);
}

TEST(RiskModel, LevelTextsAndCounts)
{
    CRiskModel model;
    // The three sizes differ, so an answer taken from the wrong factor shows up as a wrong number.
    LoadFromText(model, MapSystemText(4, 3, 2, u"0"_s));
    EXPECT_EQ(model.GetInfo(1, 1, 0, 0, nullptr), 2);
    // The text gives no description, so one is composed from the level counts.
    EXPECT_EQ(Text(model, 2, 1, 0, 0), u"[4 x 3] x 2"_s);
    EXPECT_EQ(Text(model, 5, 1, 2, 0), u"F2"_s);
    EXPECT_EQ(Text(model, 5, 1, 0, 0), u"Risk"_s);
    // Index 3 is the fourth and last level; index 4 is already out of range and answers 0.
    EXPECT_EQ(Text(model, 8, 1, 1, 3), u"L1.4"_s);
    EXPECT_EQ(model.GetInfo(8, 1, 1, 4, nullptr), 0);
    EXPECT_EQ(model.GetInfo(8, 1, 1, 0, nullptr), 0) << "no text to fill";
    EXPECT_EQ(model.GetInfo(10, 1, 1, 0, nullptr), 4);
    EXPECT_EQ(model.GetInfo(10, 1, 0, 0, nullptr), 2);
    // MapSystemText gives level n the value n * 100, so index 2, the third level, has 300.
    EXPECT_EQ(model.GetInfo(13, 1, 2, 2, nullptr), 300);
    EXPECT_EQ(model.GetInfo(15, 1, 0, 0, nullptr), 4);
    quint32 color = 0;
    // The colour comes back through the last pointer and the result only says whether there was
    // one; a null pointer or an index past the last level gives 0.
    EXPECT_EQ(model.GetInfo(14, 1, 0, 1, nullptr, &color), 1);
    EXPECT_EQ(color, 2u);
    EXPECT_EQ(model.GetInfo(14, 1, 0, 2, nullptr, &color), 0);
    EXPECT_EQ(model.GetInfo(14, 1, 0, 1, nullptr, nullptr), 0);

    QString high = u"High"_s, r2 = u"R2"_s;
    // Code 23 looks a risk level up by its name. A miss has to be -1, because 0 is the index of
    // the first level.
    EXPECT_EQ(model.GetInfo(23, 1, 0, 0, &r2), 1);
    EXPECT_EQ(model.GetInfo(23, 1, 0, 0, &high), -1);
    EXPECT_EQ(model.GetInfo(23, 1, 0, 0, nullptr), -1);

    // A factor outside 0..Factors empties the text; a code not listed for the factor changes nothing.
    QString text = u"kept"_s;
    EXPECT_EQ(model.GetInfo(8, 1, 3, 0, &text), 0);
    EXPECT_TRUE(text.isEmpty());
    text = u"kept"_s;
    EXPECT_EQ(model.GetInfo(6, 1, 1, 0, &text), 1);
    EXPECT_EQ(text, u"kept"_s);
}

// With Order=0 the last stored level is displayed first, and prefixes number the displayed
// positions, so R3 gets 1.
TEST(RiskModel, PrefixedLabelsCountDisplayPositions)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(3, 1, 3, u"0"_s).replace(u"Order=1"_s, u"Order=0\nPrefix=1"_s));
    EXPECT_EQ(Text(model, 11, 1, 0, 0), u"1 - R3"_s);
    EXPECT_EQ(Text(model, 12, 1, 0, 0), u"1 - R3\n2 - R2\n3 - R1\n"_s);
    // Turns a display position into a stored index: with three levels, position 0 gives 2 and
    // position 2 gives 0. Positions or factors out of range give -1.
    EXPECT_EQ(model.GetLevelIndex(1, 0, 0), 2);
    EXPECT_EQ(model.GetLevelIndex(1, 1, 2), 0);
    EXPECT_EQ(model.GetLevelIndex(1, 1, 3), -1);
    EXPECT_EQ(model.GetLevelIndex(1, 3, 0), -1);
    EXPECT_EQ(model.GetLevelIndex(1, -1, 0), -1);

    // Setting the style on factor 0 reaches the other factors too. Position 1 of three is the
    // middle level either way round, hence L1.2 with the letter B.
    ASSERT_EQ(model.SetInfo(17, 0, 0, nullptr, CRiskModel::PREFIX_LETTER), 1);
    EXPECT_EQ(Text(model, 11, 1, 1, 1), u"B - L1.2"_s) << "the factor prefixes follow the common one";
}

TEST(RiskModel, FormulaLabelsCarryValueNotes)
{
    CRiskModel model;
    QString text = MapSystemText(2, 2, 2, u"0"_s, u"RiskCalculation=1\n"_s);
    // The factors' second levels have the value 200, so this pattern matches in the [Risk] section
    // alone.
    text.replace(u"Value2=100"_s, u"Value2=250"_s); // the second risk level's threshold
    // Value1=100 occurs in both factors, so the pattern starts at the section header to change
    // just the first.
    text.replace(u"[Factor1]\nTitle=F1\nLevels=2\nName1=L1.1\nValue1=100"_s,
        u"[Factor1]\nTitle=F1\nLevels=2\nName1=L1.1\nValue1=150"_s);
    LoadFromText(model, text);
    // Risk levels show a range, with the last one open upwards, and factor levels show their
    // single value; 200 appears as 2, without decimals.
    EXPECT_EQ(Text(model, 9, 1, 0, 0), u"R1 (0 - 1)"_s);
    EXPECT_EQ(Text(model, 9, 1, 0, 1), u"R2 (2.50+)"_s);
    EXPECT_EQ(Text(model, 9, 1, 1, 0), u"L1.1 (1.50)"_s);
    EXPECT_EQ(Text(model, 9, 1, 1, 1), u"L1.2 (2)"_s);
}

TEST(RiskModel, NumberTexts)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(1, 1, 1, u"0"_s));
    struct
    {
        int number;
        QString plain, sortable;
    } const cases[] = {
        {-1, u""_s, u""_s},
        {0, u"0"_s, u"000000000.00"_s},
        {250, u"2.50"_s, u"000000002.50"_s},
        {1200, u"12"_s, u"000000012.00"_s},
    };
    // For codes 19 and 20 the factor argument carries the number to format. The sortable form pads
    // the whole part to nine digits, since as plain text "12" would sort before "2.50".
    for (const auto &c : cases) {
        EXPECT_EQ(Text(model, 19, 1, c.number, 0), c.plain) << c.number;
        EXPECT_EQ(Text(model, 20, 1, c.number, 0), c.sortable) << c.number;
    }
}

TEST(RiskModel, PhaseTwoShowsFactorsInItsOwnOrder)
{
    CRiskModel model;
    LoadFromText(model, kPostPhaseSystem);
    // PostIndex in section k names the stored factor shown at phase-2 position k, not the position
    // of factor k. [Factor1] has PostIndex=2, so position 1 shows Exposure with its three levels,
    // and position 3 shows Severity with two.
    EXPECT_EQ(model.GetInfo(21, 2, 1, 0, nullptr), 2);
    EXPECT_EQ(model.GetInfo(21, 1, 1, 0, nullptr), 1);
    EXPECT_EQ(model.GetInfo(10, 2, 1, 0, nullptr), 3);
    EXPECT_EQ(model.GetInfo(10, 2, 3, 0, nullptr), 2);
    EXPECT_EQ(Text(model, 5, 2, 3, 0), u"Severity"_s);
    // Code 24 goes the other way, from stored factor to position: factor 1 is named by [Factor3],
    // so it stands at position 3. Factors outside 1 to 3 give 0.
    EXPECT_EQ(model.GetInfo(24, 2, 1, 0, nullptr), 3);
    EXPECT_EQ(model.GetInfo(24, 1, 1, 0, nullptr), 1);
    EXPECT_EQ(model.GetInfo(24, 2, 0, 0, nullptr), 0);
    EXPECT_EQ(model.GetInfo(24, 2, 4, 0, nullptr), 0);
    EXPECT_EQ(model.GetInfo(4, 2, 0, 0, nullptr), 1);
    EXPECT_EQ(model.GetInfo(4, 1, 0, 0, nullptr), 0);
    // Only the phase with a display mode joins the three-factor category system's descriptions.
    EXPECT_EQ(Text(model, 9, 2, 3, 0), u"S1 slight"_s);
    EXPECT_EQ(Text(model, 9, 1, 1, 0), u"S1"_s);
    EXPECT_TRUE(model.IsThreeFactorCategoryId());
    EXPECT_FALSE(model.IsRoboticsModelId(-1));
}

// Without an explicit key, the risk level can be edited only when the two cells use the two levels
// once each. "1, 1" repeats a level and "0, 2" names a level past index 1, so both are read-only;
// ReadOnlyPreRisk overrides the rule in either direction.
TEST(RiskModel, RiskLevelEditingRule)
{
    struct
    {
        const char *label;
        QString data;
        QString extra;
        int readOnly;
    } const cases[] = {
        {"one_to_one", u"1, 0"_s, {}, 0},
        {"level_twice", u"1, 1"_s, {}, 1},
        {"cell_beyond_levels", u"0, 2"_s, {}, 1},
        {"fixed_editable", u"1, 1"_s, u"ReadOnlyPreRisk=0\n"_s, 0},
        {"fixed_read_only", u"1, 0"_s, u"ReadOnlyPreRisk=1\n"_s, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CRiskModel model;
        LoadFromText(model, MapSystemText(2, 1, 2, c.data, c.extra));
        EXPECT_EQ(model.GetInfo(22, 1, 0, 0, nullptr), c.readOnly);
    }
}

// A null text, an index or factor out of range, and codes that describe structure or composed text
// are refused with 0. The checks after the loop confirm that refused calls left the level count at
// 2.
TEST(RiskModel, SetInfoChangesTextsAndValuesNotCounts)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(2, 2, 2, u"0"_s));
    const QString name = u"Renamed"_s;
    struct
    {
        int code, factor, index;
        const QString *text;
        quint32 value;
        int result;
    } const cases[] = {
        {0, 0, 0, &name, 0, 1},
        {0, 0, 0, nullptr, 0, 0},
        {8, 2, 1, &name, 0, 1},
        {8, 2, 2, &name, 0, 0},
        {8, 3, 0, &name, 0, 0},
        {13, 0, 1, nullptr, 725, 1},
        {14, 1, 0, nullptr, 0xFF, 1},
        {6, 1, 0, &name, 0, 0},
        {10, 0, 0, nullptr, 5, 0},
        {12, 0, 0, &name, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(model.SetInfo(c.code, c.factor, c.index, c.text, c.value), c.result) << c.code << "/" << c.factor;
    EXPECT_EQ(model.GetName(), name);
    EXPECT_EQ(Text(model, 8, 1, 2, 1), name);
    EXPECT_EQ(model.GetInfo(13, 1, 0, 1, nullptr), 725);
    EXPECT_EQ(model.GetInfo(10, 1, 2, 0, nullptr), 2);
}

TEST(RiskModel, CompareReportsDifferingAspects)
{
    CRiskModel a;
    LoadFromText(a, MapSystemText(2, 2, 2, u"0"_s));
    CRiskModel b;
    b.Copy(a);
    EXPECT_EQ(a.Compare(b, 0xffffff), 0);
    EXPECT_EQ(a.Compare(b, 0), 0);

    const QString other = u"Other"_s;
    b.SetInfo(3, 0, 0, &other, 0);
    b.SetInfo(8, 1, 0, &other, 0);
    b.SetLastModified(a.GetLastModified() + 1);
    // Three changes set three bits, the newer time being 0x1; the mask then filters what is
    // reported.
    EXPECT_EQ(a.Compare(b, 0xffffff), 0x1 | 0x4 | 0x200);
    EXPECT_EQ(a.Compare(b, 0x4), 0x4);
    // Mask 1 alone turns the result into an ordering: a is older than b, so a against b gives -1
    // and b against a gives 1.
    EXPECT_EQ(a.Compare(b, 1), -1) << "mask 1 orders the last-modified times";
    EXPECT_EQ(b.Compare(a, 1), 1);

    // Level counts are compared whatever else the mask asks.
    CRiskModel c;
    LoadFromText(c, MapSystemText(2, 3, 3, u"0"_s));
    // Factor 2 and the risk levels have three levels here against two in a. Both count bits come
    // back although neither is in the mask.
    EXPECT_EQ(a.Compare(c, 0x2), 0x100000 | 0x200000);
}

TEST(RiskModel, CompareDecodesPasswords)
{
    const QString locked = u"[Security]\nReadOnly=1\nPassword=%1\n"_s;
    CRiskModel a, b, c;
    LoadFromText(a, MapSystemText(1, 1, 1, u"0"_s) + locked.arg(EncodeLibraryPassword(u"SECRET"_s)));
    LoadFromText(b, MapSystemText(1, 1, 1, u"0"_s) + locked.arg(EncodeLibraryPassword(u"SECRET"_s)));
    LoadFromText(c, MapSystemText(1, 1, 1, u"0"_s) + locked.arg(EncodeLibraryPassword(u"OTHER"_s)));
    EXPECT_TRUE(a.IsLocked());
    // Encoding the same password twice gives different stored texts, so Compare has to decode them
    // before it can call them equal.
    EXPECT_NE(a.GetStoredPassword(), b.GetStoredPassword());
    EXPECT_EQ(a.Compare(b, 0xffffff), 0);
    EXPECT_EQ(a.Compare(c, 0xffffff), 0x400000);
    // This mask is 0xffffff without 0x400000, the password bit, so the difference goes unreported.
    EXPECT_EQ(a.Compare(c, 0xbfffff), 0);
}

TEST(RiskModel, CopyKeepsItsLoadState)
{
    CRiskModel source;
    LoadFromText(source, MapSystemText(2, 2, 2, u"0, 1"_s));
    CRiskModel failed(u"/nonexistent/Missing.rmd"_s);
    EXPECT_EQ(failed.GetLoadState(), CRiskModel::LOAD_INVALID);
    failed.Copy(source);
    // Copy brings over the content but not the outcome of the load. LOAD_INVALID therefore stays
    // while IsLoaded turns true, and callers have to choose which of the two they mean.
    EXPECT_EQ(failed.GetLoadState(), CRiskModel::LOAD_INVALID);
    EXPECT_TRUE(failed.IsLoaded());
    EXPECT_EQ(failed.Compare(source, 0xffffff), 0);
}

TEST(RiskModel, MalformedSystemsAnswerEveryQueryWithinBounds)
{
    // Arrays of a factor shorter than its values, a short map, a phase-2 order naming no factor:
    // every query and calculation over a wide range of arguments stays inside the arrays.
    const QString text = MapSystemText(3, 2, 2, u"1, 9"_s, u"PostPhase=1\nRiskCalculation=2\n"_s)
                             .replace(u"Title=F1\n"_s, u"Title=F1\nPostIndex=5\n"_s)
                             .replace(u"Name1=R1\n"_s, QString());
    CRiskModel model;
    LoadFromText(model, text);
    for (int phase = 0; phase <= 3; ++phase) {
        for (int code = 0; code <= 25; ++code) {
            for (int factor = -1; factor <= 4; ++factor) {
                for (int index = -1; index <= 4; ++index) {
                    // A name that exists among the risk levels lets the lookup by name run to a
                    // match instead of ending early.
                    QString out = u"R2"_s;
                    quint32 value = 0;
                    model.GetInfo(code, phase, factor, index, &out, &value);
                    model.GetLevelIndex(phase, factor, index);
                }
            }
        }
        for (int f1 = -1; f1 <= 3; ++f1)
            for (int f2 = -1; f2 <= 3; ++f2)
                for (int risk = -1; risk <= 2; ++risk) {
                    // Every call gets fresh copies, so whatever it writes into its arguments
                    // cannot disturb the loop counters.
                    int a = f1, b = f2, c = 0, r = risk, value = 0;
                    model.CalcRiskLevel(phase, a, b, c, r, &value);
                }
    }
    // No result is compared: the test passes by reaching this point, and an access outside an
    // array has to show itself as a crash or an assertion.
    SUCCEED();
}
