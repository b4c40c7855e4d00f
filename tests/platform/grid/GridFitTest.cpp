#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/grid/GridCore.h"
#include "tests/platform/grid/GridTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Lines of twice the font size, 10 characters to a line for each 100 pixels of width.
struct CLinesMeasure : IGridTextMeasure
{
    int WrappedHeight(const QString &text, const SGridStyle &style, int width) override
    {
        const int perLine = std::max(1, width / 10);
        int lines = 0;
        for (const QStringView line : QStringView(text).split(u'\n'))
            lines += std::max<int>(1, int((line.size() + perLine - 1) / perLine));
        return lines * 2 * style.fontSize.value_or(8) + 6;
    }
    int CharWidth() override { return 1; }
};

const QString kTall(50, u'x'); // nine lines in the 60 pixels of column 2
const QString kShort = u"s"_s;

// Fills the grid as a page does: undo and the read-only protection off, each row's texts and numbers
// in one write each, a column written a block of rows at a time, a read-only style on a cell.
void Fill(CGridCore &grid, CLinesMeasure &measure)
{
    MakeEditGrid(grid, 6, 4);
    grid.SetTextMeasure(&measure);
    for (const auto &[col, width] : {std::pair{1, 100}, {2, 60}, {3, 200}, {4, 80}})
        grid.SetColWidth(col, width);
    grid.SetUndoRecording(false);
    grid.SetReadOnlyProtection(false);
    SGridStyle readOnly;
    readOnly.readOnly = true;
    grid.SetValueRange({1, 4, 3, 4}, QString(20, u'd'));
    grid.SetValueRange({4, 4, 6, 4}, u"e"_s);
    grid.SetStyleRange({2, 3, 2, 3}, readOnly);
    const QString number = u"12"_s;
    for (int row = 1; row <= 6; ++row) {
        const QString first(10 * row, u'a');
        const QString *texts[] = {&first, row == 3 ? &kTall : &kShort};
        grid.SetRowValues(row, 1, texts);
        const QString *numbers[] = {&number};
        grid.SetRowValues(row, 3, numbers, GridValueType::Number);
    }
    grid.SetStyleRange({5, 3, 5, 3}, readOnly);
    grid.SetUndoRecording(true);
    grid.SetReadOnlyProtection(true);
}

std::vector<int> Heights(const CGridCore &grid)
{
    std::vector<int> heights;
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        heights.push_back(grid.GetRowHeight(row));
    return heights;
}

// The heights a walk over every cell gives: any covered range makes the fitting read each cell.
std::vector<int> WalkedHeights(CGridCore &grid)
{
    EXPECT_TRUE(grid.SetCoveredCells({0, 0, 0, 1}));
    grid.FitRowHeights();
    grid.RemoveCoveredCells(0, 0);
    return Heights(grid);
}

// Rows keep the height of their tallest text from its write, so that fitting a freshly filled grid
// reads no cell; every change that could make that untrue must leave the heights a walk gives.
TEST(GridFit, HeightsAfterAnyChangeEqualAWalkOverTheCells)
{
    auto single = [](const QString &text) { return CGridCore::SClipboardText{text, false}; };
    auto style = [](auto set) {
        SGridStyle s;
        set(s);
        return s;
    };
    const std::vector<std::pair<const char *, std::function<void(CGridCore &)>>> changes = {
        {"nothing", [](CGridCore &) {}},
        {"value range shortens",
            [](CGridCore &g) {
                g.SetValueRange({3, 2, 3, 2}, kShort);
            }},
        {"value range clears",
            [](CGridCore &g) {
                g.SetValueRange({3, 1, 3, 2}, QString());
            }},
        {"row values shorten",
            [](CGridCore &g) {
                const QString *values[] = {&kShort};
                g.SetRowValues(3, 2, values);
            }},
        {"row values lengthen",
            [](CGridCore &g) {
                const QString *values[] = {&kTall};
                g.SetRowValues(1, 2, values);
            }},
        {"style with a value",
            [&](CGridCore &g) {
                g.SetStyleRange({3, 2, 3, 2}, style([](SGridStyle &s) {
                    s.value = kShort;
                    s.valueType = GridValueType::Text;
                }));
            }},
        {"style with a font",
            [&](CGridCore &g) {
                g.SetStyleRange({1, 3, 2, 3}, style([](SGridStyle &s) { s.fontSize = 40; }));
            }},
        {"style without a font",
            [&](CGridCore &g) {
                g.SetStyleRange({3, 1, 3, 4}, style([](SGridStyle &s) { s.interior = 0xff; }));
            }},
        {"cut",
            [](CGridCore &g) {
                g.SelectRange({3, 2, 3, 2});
                g.Cut();
            }},
        {"paste",
            [&](CGridCore &g) {
                g.SelectRange({1, 2, 6, 2});
                g.Paste(single(kShort));
            }},
        {"undo",
            [](CGridCore &g) {
                g.SetValueRange({1, 2, 1, 2}, kTall);
                g.FitRowHeights();
                g.Undo();
            }},
        {"redo",
            [](CGridCore &g) {
                g.SetValueRange({3, 2, 3, 2}, kShort);
                g.Undo();
                g.FitRowHeights();
                g.Redo();
            }},
        {"user edit",
            [](CGridCore &g) {
                g.BeginUserEdit(3, 2);
                g.EndUserEdit(true, kShort);
            }},
        {"sort", [](CGridCore &g) { g.SortRows(1, false); }},
        {"covered range",
            [](CGridCore &g) {
                g.SetCoveredCells({3, 1, 4, 2});
            }},
        {"hidden column", [](CGridCore &g) { g.SetColsHidden(2, 2, true); }},
        {"written while hidden, then shown",
            [](CGridCore &g) {
                g.SetColsHidden(2, 2, true);
                g.SetValueRange({1, 2, 1, 2}, kTall);
                g.FitRowHeights();
                g.SetColsHidden(2, 2, false);
            }},
        {"width", [](CGridCore &g) { g.SetColWidth(1, 40); }},
        {"width of another column, a text in both",
            [](CGridCore &g) {
                g.SetColWidth(2, 100);
                const QString *values[] = {&kTall, &kTall};
                g.SetRowValues(4, 1, values);
            }},
        {"column font", [&](CGridCore &g) { g.SetColumnStyle(1, style([](SGridStyle &s) { s.fontSize = 16; })); }},
        {"standard font", [&](CGridCore &g) { g.SetStandardStyle(style([](SGridStyle &s) { s.fontSize = 12; })); }},
        {"measure", [](CGridCore &g) { g.SetTextMeasure(nullptr); }},
        {"fewer rows, then more",
            [](CGridCore &g) {
                g.SetRowCount(2);
                g.SetRowCount(6);
            }},
        {"rows removed", [](CGridCore &g) { g.RemoveRows(2, 3); }},
        {"fewer columns", [](CGridCore &g) { g.SetColCount(1); }},
        {"more columns, written",
            [](CGridCore &g) {
                g.SetColCount(5);
                const QString *values[] = {&kTall};
                g.SetRowValues(2, 5, values);
            }},
        {"columns moved", [](CGridCore &g) { g.MoveColumns(2, 2, 4); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        CLinesMeasure measure;
        CGridCore grid;
        Fill(grid, measure);
        grid.FitRowHeights();
        if (std::string_view(name) == "nothing") {
            EXPECT_EQ(grid.GetRowHeight(3), 9 * 16 + 6); // the tall text
            EXPECT_EQ(grid.GetRowHeight(2), 3 * 16 + 6); // the block column's text
        }
        change(grid);
        grid.FitRowHeights();
        const std::vector<int> fitted = Heights(grid);
        EXPECT_EQ(fitted, WalkedHeights(grid));
    }
}

// A new column width refits the rows at once, whether set by code or dragged by the user. A height
// set by the owner stays while no width changes, and on grids whose rows are never fitted.
TEST(GridFit, AWidthChangeRefitsFittedRows)
{
    struct SCase
    {
        const char *name;
        bool fit;
        std::function<bool(CGridCore &)> change;
        int tallRowHeight; // of row 3 after the change; 50 is the height its owner set
    };
    const std::vector<SCase> cases = {
        {"narrowed by code", true, [](CGridCore &g) { return g.SetColWidth(2, 30); }, 17 * 16 + 6},
        {"widened by code", true, [](CGridCore &g) { return g.SetColWidth(2, 500); }, 3 * 16 + 6}, // column 1
        {"dragged", true, [](CGridCore &g) { return g.TrackColWidth(2, 30); }, 17 * 16 + 6},
        {"same width", true, [](CGridCore &g) { return g.SetColWidth(2, 60); }, 50},
        {"never fitted", false, [](CGridCore &g) { return g.SetColWidth(2, 30); }, 50},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CLinesMeasure measure;
        CGridCore grid;
        Fill(grid, measure);
        if (c.fit)
            grid.FitRowHeights();
        grid.SetRowHeight(3, 50);
        EXPECT_TRUE(c.change(grid));
        EXPECT_EQ(grid.GetRowHeight(3), c.tallRowHeight);
    }
}

} // namespace
