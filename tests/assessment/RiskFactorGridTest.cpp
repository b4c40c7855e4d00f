/*
 * Checks the grid in which a user picks the levels of up to three risk factors, in both its
 * layouts: one row for each combination, or one column of levels for each factor. Most tests build
 * a risk system from settings text, hand it to CRiskFactorGrid through Initialize, then set levels
 * or make cells current and compare cell styles, marks and the choices handed on. Making a cell
 * current stands for a click. The system must outlive the grid, which is given a plain pointer to
 * it.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "../riskscoring/RiskModelTestSupport.h"
#include "RiskSystemStub.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/RiskFactorGrid.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The three colours differ from each other and from the level colours, so a style shows which one
// was used.
constexpr GridColor HIGHLIGHT = 0x0000AA;
constexpr GridColor HIGHLIGHTED_TEXT = 0xFFFFEE;
constexpr GridColor BUTTON_FACE = 0xDDDDDD;
const RiskGridCells::SColors kColors{HIGHLIGHT, HIGHLIGHTED_TEXT, BUTTON_FACE};

// A map system: factor k titled "F<k>" with levels "L<k>.<n>"; level n of factor 1 coloured
// 0x00BBGGRR n (unless white), the others white; risk levels "R<n>"; the map cycles through the risk
// levels. Order 0 offers the levels last stored first.
std::unique_ptr<CRiskModel> System(std::vector<int> counts, int displayMode, bool coloured = true, int order = 1)
{
    // The risk map needs one entry for each combination of levels: counts of 3, 2 and 2 give 12,
    // filled as 0, 1, 2, 0 and so on.
    int cells = 1;
    for (const int count : counts)
        cells *= count;
    QStringList map;
    for (int cell = 0; cell < cells; ++cell)
        map << QString::number(cell % 3);
    QString text = u"[General]\nDescription=Test system\nSchema=3\nLastModifiedLow=1\n"
                   u"LastModifiedHigh=1\n[Details]\n"_s;
    // Both occurrences of %3 are replaced by the same argument, so the two display modes are
    // equal.
    text += u"Factors=%1\nOrder=%2\nRiskCalculation=0\nDisplayMode=%3\nPostDisplayMode=%3\n"_s.arg(counts.size())
                .arg(order)
                .arg(displayMode);
    text += u"[RiskMap]\nData1="_s + map.join(u", "_s) + u'\n';
    for (size_t k = 1; k <= counts.size(); ++k) {
        text += u"[Factor%1]\nTitle=F%1\nLevels=%2\n"_s.arg(k).arg(counts[k - 1]);
        // Levels count from 1 in the text but from 0 in the grid, so level 1 of factor 1 is
        // "L1.2".
        for (int n = 1; n <= counts[k - 1]; ++n) {
            text += u"Name%1=L%2.%1\nValue%1=%1\nDescription%1=About L%2.%1\n"_s.arg(n).arg(k);
            // The number is the red part of 0x00BBGGRR, so the second level's 2 reaches the grid
            // as 0x020000.
            if (k == 1 && coloured)
                text += u"Color%1=%1\n"_s.arg(n);
        }
    }
    text += u"[Risk]\nTitle=Risk\nLevels=3\n"_s;
    // Gives R1, R2 and R3 the values 0, 100 and 200 and the reds 0x10, 0x20 and 0x30.
    for (int n = 1; n <= 3; ++n)
        text += u"Name%1=R%1\nValue%1=%2\nColor%1=%3\n"_s.arg(n).arg((n - 1) * 100).arg(n * 0x10);
    auto model = std::make_unique<CRiskModel>();
    LoadFromText(*model, text);
    return model;
}

// The choices a grid hands on.
struct SChoices
{
    // Field and value of each choice, in the order made.
    std::vector<std::pair<int, QVariant>> made;
    CRiskFactorGrid::ChoiceHandler Handler()
    {
        // The handler points back at this object, which has to stay in place as long as the grid
        // may call it.
        return [this](int field, const QVariant &value) { made.emplace_back(field, value); };
    }
};

// A choice of several factors travels as a list of three levels, with -1 for a factor not chosen.
QVariant Levels(int l1, int l2, int l3)
{
    return QVariantList{l1, l2, l3};
}

// Counts what the grid tells its view.
class CCountingObserver final : public IGridViewObserver
{
public:
    // Only changed cells and resets count, as these are the notices that make a view draw its
    // contents again.
    void CellsChanged(const SGridRange &) override { ++changes; }
    void Reset() override { ++changes; }
    void SizesChanged() override { }
    void CurrentCellChanged(int, int, bool) override { }
    void SelectionChanged() override { }
    void ScrollTo(int, int) override { }
    int changes = 0;
};

} // namespace

TEST(RiskFactorGrid, CombinationLayoutDrawsEveryCombinationWithItsRisk)
{
    const auto system = System({3, 2, 2}, 1);
    CRiskFactorGrid grid(1);
    grid.Initialize(system.get(), kColors);
    CGridCore &cells = grid.Grid();
    // 3 x 2 x 2 = 12 combinations and the title row make 13 rows; three factors and the risk make
    // 4 columns.
    ASSERT_EQ(cells.GetRowCount(), 13);
    ASSERT_EQ(cells.GetColCount(), 4);
    // Row 0 and column 0 exist but take no room, so the titles stand in row 1.
    EXPECT_EQ(cells.GetRowHeight(0), 0);
    EXPECT_EQ(cells.GetColWidth(0), 0);
    EXPECT_EQ(cells.GetValue(1, 1), u"F1"_s);
    EXPECT_EQ(cells.GetValue(1, 4), u"Risk"_s);
    const SGridStyle title = cells.GetCellStyle(1, 2);
    EXPECT_EQ(title.interior, RiskGridCells::WHITE) << "factor 1 has coloured levels";
    const QString name = system->GetName();
    EXPECT_TRUE(title.tooltip->startsWith(
        u"Risk Scoring System: "_s + name + u" \nDescription: Test system \nLast Modified: "_s))
        << title.tooltip->toStdString();

    // A level of factor 1 spans 2 x 2 = 4 rows, so its second level starts at 2 + 4 = 6. A level
    // of factor 2 spans two rows, and its second one within that block starts at 8.
    EXPECT_EQ(cells.GetCoveredCells(6, 1), (SGridRange{6, 1, 9, 1}));
    EXPECT_EQ(cells.GetCoveredCells(8, 2), (SGridRange{8, 2, 9, 2}));
    const SGridStyle level = cells.GetCellStyle(6, 1);
    EXPECT_EQ(cells.GetShownText(6, 1), u"L1.2"_s) << "the box shows its level as caption";
    EXPECT_EQ(level.control, RiskGridCells::CHECK_BOX_CONTROL);
    EXPECT_EQ(level.interior, GridColor(0x020000)) << "0x00BBGGRR 2 as 0xRRGGBB";
    EXPECT_EQ(level.tooltip, u"About L1.2"_s);
    EXPECT_EQ(level.fontSize, 6);
    // Row 9 is the combination (1, 1, 1), map cell 7: risk level 1.
    EXPECT_EQ(grid.GetRowRiskLevel(9), 1);
    // Map cell 7 is 1 x 4 + 1 x 2 + 1 and holds 7 % 3 = 1. Counted from 0 that is the second risk
    // level, R2, whose red of 0x20 gives 0x200000.
    const SGridStyle risk = cells.GetCellStyle(9, 4);
    EXPECT_EQ(risk.GetValue(), u"R2"_s);
    EXPECT_EQ(risk.interior, GridColor(0x200000));
    EXPECT_NE(risk.control, RiskGridCells::CHECK_BOX_CONTROL);
}

TEST(RiskFactorGrid, AllWhiteLevelsShowGreyTitles)
{
    // The same kind of system with no coloured level; compare the white title in the test above.
    const auto system = System({2, 3}, 0, false);
    CRiskFactorGrid grid(2);
    grid.Initialize(system.get(), kColors);
    EXPECT_EQ(grid.Grid().GetCellStyle(1, 1).interior, RiskGridCells::LIGHT_GREY);
}

TEST(RiskFactorGrid, MarksShowTheChosenLevelsAndClearingRestoresThem)
{
    const auto system = System({3, 2, 2}, 1);
    CRiskFactorGrid grid(1);
    grid.Initialize(system.get(), kColors);
    // Level 1 of factor 1 starts at row 6, and level 0 of factor 2 within that block starts there
    // too, so both marks share the row.
    grid.SetLevels(1, 0, -1);
    EXPECT_TRUE(grid.IsMarked(6, 1));
    EXPECT_TRUE(grid.IsMarked(6, 2));
    EXPECT_FALSE(grid.IsMarked(6, 4)) << "no risk without the third factor";
    const SGridStyle marked = grid.Grid().GetCellStyle(6, 1);
    // A marked cell gives up its own colour for the highlight, and the level's colour moves to the
    // text, so it can still be recognised.
    EXPECT_EQ(marked.interior, HIGHLIGHT);
    EXPECT_EQ(marked.textColor, GridColor(0x020000)) << "the text takes the level's colour";
    EXPECT_EQ(marked.bold, true);
    EXPECT_EQ(marked.checked, true);
    EXPECT_EQ(marked.fontSize, 6);

    // Takes back the mark of factor 2 while factor 1 keeps its level; without an argument, as
    // below, all marks go.
    grid.ClearMarks(2);
    EXPECT_EQ(grid.GetLevels(), (std::array<int, 3>{1, -1, -1}));
    EXPECT_TRUE(grid.IsMarked(6, 1));
    EXPECT_EQ(grid.Grid().GetCellStyle(6, 2).interior, RiskGridCells::WHITE);
    EXPECT_EQ(grid.Grid().GetCellStyle(6, 2).checked, false);
    grid.ClearMarks();
    EXPECT_EQ(grid.Grid().GetCellStyle(6, 1).interior, GridColor(0x020000));
    // The text colour must be unset again, not merely changed, for the cell to look as it did
    // before any mark.
    EXPECT_FALSE(grid.Grid().GetCellStyle(6, 1).textColor.has_value());
    EXPECT_EQ(grid.GetLevels(), (std::array<int, 3>{-1, -1, -1}));
}

TEST(RiskFactorGrid, LevelsAlreadyShownChangeNothing)
{
    const auto system = System({2, 3}, 0);
    CRiskFactorGrid grid(1);
    grid.Initialize(system.get(), kColors);
    CCountingObserver observer;
    grid.Grid().SetViewObserver(&observer);
    grid.SetLevels(1, 2, -1);
    // The first call has to reach the observer, or the equal count after the second would prove
    // nothing.
    const int afterFirst = observer.changes;
    EXPECT_GT(afterFirst, 0);
    grid.SetLevels(1, 2, -1);
    EXPECT_EQ(observer.changes, afterFirst);
    // The observer is destroyed before the grid, so the grid must let go of it while both exist.
    grid.Grid().SetViewObserver(nullptr);
    // The level table marks by boldness alone.
    const SGridStyle marked = grid.Grid().GetCellStyle(4, 2);
    EXPECT_EQ(marked.bold, true);
    EXPECT_EQ(marked.interior, RiskGridCells::WHITE);
}

TEST(RiskFactorGrid, ClicksInTheCombinationLayoutChooseLevelsOfTheRow)
{
    const auto system = System({3, 2, 2}, 1);
    for (const int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        // Phase 1 reports the factors before reduction and phase 2 those after it; apart from the
        // field the two behave alike.
        const int field = phase == 1 ? AssessField::INITIAL_FACTORS : AssessField::FINAL_FACTORS;
        CRiskFactorGrid grid(phase);
        grid.Initialize(system.get(), kColors);
        SChoices choices;
        grid.SetChoiceHandler(choices.Handler());
        grid.SetLevels(-1, -1, 0);
        // Row 9 is the combination (1, 1, 1), and column 2 decides factors 1 and 2. Factor 3 stays
        // at the 0 set above, so the risk shows in row 8, that of (1, 1, 0).
        ASSERT_TRUE(grid.Grid().SetCurrentCell(9, 2));
        ASSERT_EQ(choices.made.size(), 1u);
        EXPECT_EQ(choices.made[0], std::make_pair(field, Levels(1, 1, 0))) << "factor 3 keeps its level";
        EXPECT_TRUE(grid.IsMarked(8, 4)) << "all chosen: the risk of (1, 1, 0) shows";
        // Row 10 lies 8 rows below the first combination: two blocks of four, hence (2, 0, 0).
        ASSERT_TRUE(grid.Grid().SetCurrentCell(10, 4));
        EXPECT_EQ(choices.made.back(), std::make_pair(field, Levels(2, 0, 0))) << "the risk column sets all";
        EXPECT_FALSE(grid.Grid().SetCurrentCell(1, 1)) << "titles are no choice";
        EXPECT_EQ(choices.made.size(), 2u);
    }
}

TEST(RiskFactorGrid, ClicksInTheLevelTableChooseOneFactor)
{
    const auto system = System({3, 5, 2}, 0, true, 0);
    for (const int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        CRiskFactorGrid grid(phase);
        grid.Initialize(system.get(), kColors);
        SChoices choices;
        grid.SetChoiceHandler(choices.Handler());
        // Order 0: the second position of five shows stored level 3.
        ASSERT_TRUE(grid.Grid().SetCurrentCell(3, 2));
        // The fields of the single factors follow one another, so adding 1 gives factor 2. The
        // value is a plain level, not a list.
        const int field = (phase == 1 ? AssessField::INITIAL_FACTOR_1 : AssessField::FINAL_FACTOR_1) + 1;
        ASSERT_EQ(choices.made.size(), 1u);
        EXPECT_EQ(choices.made[0], std::make_pair(field, QVariant(3)));
        // The level handed on and kept is the stored one, 5 - 1 - 1 = 3, while the mark stays on
        // the clicked position in row 3.
        EXPECT_EQ(grid.GetLevels(), (std::array<int, 3>{-1, 3, -1}));
        EXPECT_TRUE(grid.IsMarked(3, 2));
        // Factor 1 has three levels, in rows 2 to 4; what lies below them in its column is filler
        // that cannot be chosen.
        EXPECT_FALSE(grid.Grid().SetCurrentCell(5, 1)) << "below factor 1's last level";
        EXPECT_EQ(grid.Grid().GetCellStyle(5, 1).interior, BUTTON_FACE);
    }
}

// Display mode 2: choosing factor 1's first level before reduction scores the unset factors too.
TEST(RiskFactorGrid, FirstLevelOfFactorOneCompletesTheOthersInDisplayModeTwo)
{
    // The same cell is clicked in both phases, so only the phase can explain why the second grid
    // leaves factors 2 and 3 unset.
    const auto system = System({2, 2, 2}, 2);
    SChoices before;
    CRiskFactorGrid initial(1);
    initial.Initialize(system.get(), kColors);
    initial.SetChoiceHandler(before.Handler());
    ASSERT_TRUE(initial.Grid().SetCurrentCell(2, 1));
    EXPECT_EQ(before.made.back().second, Levels(0, 0, 0));

    SChoices after;
    CRiskFactorGrid final(2);
    final.Initialize(system.get(), kColors);
    final.SetChoiceHandler(after.Handler());
    ASSERT_TRUE(final.Grid().SetCurrentCell(2, 1));
    EXPECT_EQ(after.made.back().second, Levels(0, -1, -1));
}

// Level counts of a damaged file: the grid stays empty, and marking or sizing it divides by nothing.
TEST(RiskFactorGrid, MalformedSystemsDrawAnEmptyGrid)
{
    const CRiskSystemStub systems[] = {
        {2, {3, 0, 0}, 3, 1},
        {3, {2, -4, 2}, 3, 1},
        {1, {0, 0, 0}, 3, 0},
        {2, {-1, 2, 0}, 3, 0},
        {5, {2, 2, 2}, 3, 1},
    };
    for (const CRiskSystemStub &system : systems) {
        CRiskFactorGrid grid(1);
        grid.Initialize(&system, kColors);
        EXPECT_EQ(grid.Grid().GetRowCount(), 0);
        EXPECT_EQ(grid.Grid().GetColCount(), 0);
        // Sizing and marking still have to work with no rows or columns to share the area.
        grid.FitToClient(314, 127);
        grid.SetLevels(0, 1, 0);
        EXPECT_FALSE(grid.Grid().SetCurrentCell(2, 1));
    }
}
