// The pictures of the grid kit: covered cells, hidden rows, a filtered column header, the cell
// controls and the guide strip above its grid.

#include <QVBoxLayout>
#include <QWidget>

#include "platform/grid/GridCore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEditControl = 195;
constexpr int kEditButtonControl = 196;
constexpr int kListControl = 170;
constexpr int kDateControl = 973;
constexpr int kCheckControl = 974;
constexpr GridColor kReadOnlyInterior = 0xEEEEEE;
constexpr GridColor kFilteredHeader = 0xFFE08A;

void SetText(CGridCore &grid, int row, int col, const QString &text)
{
    grid.SetValueRange(SGridRange::Cell(row, col), text);
}

// A grid of rows under column headings, its row headers numbered, its cells edit cells.
void MakeGrid(CGridCore &grid, int rows, const QStringList &headings, const std::vector<int> &widths)
{
    grid.RegisterControl(kEditControl, GridControlKind::Edit);
    grid.RegisterControl(kEditButtonControl, GridControlKind::EditButton);
    grid.RegisterControl(kListControl, GridControlKind::DropDownList);
    grid.RegisterControl(kDateControl, GridControlKind::Date);
    grid.RegisterControl(kCheckControl, GridControlKind::CheckBox);
    grid.SetColCount(int(headings.size()));
    grid.SetRowCount(rows);
    grid.SetColWidth(0, 36);
    SGridStyle edit;
    edit.control = kEditControl;
    for (int col = 1; col <= grid.GetColCount(); ++col) {
        SetText(grid, 0, col, headings[col - 1]);
        grid.SetColWidth(col, widths[size_t(col - 1)]);
        grid.SetColumnStyle(col, edit);
    }
    for (int row = 1; row <= rows; ++row)
        SetText(grid, row, 0, QString::number(row));
}

// Writes rows of texts from firstRow down.
void FillRows(CGridCore &grid, int firstRow, const std::vector<QStringList> &rows)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < rows[row].size(); ++col)
            SetText(grid, firstRow + int(row), col + 1, rows[row][col]);
    }
}

const std::vector<QStringList> kHazards = {
    {u"1.1"_s, u"Mechanical"_s, u"Crushing between platen and bed"_s, u"Closing tool, hands in the die area"_s},
    {u"1.2"_s, u"Mechanical"_s, u"Shearing at the slide guides"_s, u"Reaching past the side guard"_s},
    {u"1.3"_s, u"Electrical"_s, u"Contact with live parts"_s, u"Cabinet door opened under power"_s},
    {u"1.4"_s, u"Noise"_s, u"Hearing damage"_s, u"Long exposure at the press"_s},
    {u"1.5"_s, u"Ergonomic"_s, u"Back strain"_s, u"Lifting heavy dies by hand"_s},
    {u"1.6"_s, u"Thermal"_s, u"Burns on hot surfaces"_s, u"Touching the heated platen"_s},
};

// A grid in a view of the given size; the view applies the fitted heights.
QImage GrabGrid(CGridCore &grid, CGridView &view, QSize size)
{
    grid.FitRowHeights();
    return GrabWidget(view, size);
}

QImage RenderCoveredCells(const SSceneContext &)
{
    CGridCore grid;
    CGridView view(grid);
    MakeGrid(grid, 7, {u"No."_s, u"Category"_s, u"Hazard"_s, u"Cause"_s}, {44, 96, 190, 210});
    FillRows(grid, 2, kHazards);
    // A section title over a whole row, and one category over the rows that share it.
    SGridStyle title;
    title.value = u"Press line 2: tool change"_s;
    title.bold = true;
    title.interior = 0xDCE6F2;
    title.readOnly = true;
    grid.SetStyleRange(SGridRange::Cell(1, 1), title);
    grid.SetCoveredCells({1, 1, 1, 4});
    grid.SetCoveredCells({2, 2, 3, 2});
    return GrabGrid(grid, view, QSize(582, 180));
}

QImage RenderHiddenRows(const SSceneContext &)
{
    CGridCore grid;
    CGridView view(grid);
    MakeGrid(grid, 6, {u"No."_s, u"Category"_s, u"Hazard"_s, u"Cause"_s}, {44, 96, 190, 210});
    FillRows(grid, 1, kHazards);
    // Rows 2 and 4 are hidden and keep their cells: the row headers show the gaps.
    grid.SetRowsHidden(2, 2, true);
    grid.SetRowsHidden(4, 4, true);
    return GrabGrid(grid, view, QSize(582, 122));
}

QImage RenderFilteredHeader(const SSceneContext &)
{
    CGridCore grid;
    CGridView view(grid);
    MakeGrid(grid, 6, {u"No."_s, u"Category"_s, u"Hazard"_s, u"Cause"_s}, {44, 96, 190, 210});
    FillRows(grid, 1, kHazards);
    // The Category column filtered to "Mechanical": its header is coloured, other rows hidden.
    SGridStyle filtered;
    filtered.interior = kFilteredHeader;
    grid.SetStyleRange(SGridRange::Cell(0, 2), filtered);
    grid.SetRowsHidden(3, 6, true);
    grid.SetCurrentCell(2, 3);
    return GrabGrid(grid, view, QSize(582, 76));
}

QImage RenderControls(const SSceneContext &)
{
    CGridCore grid;
    CGridView view(grid);
    MakeGrid(grid,
        3,
        {u"Static"_s, u"Edit"_s, u"Edit button"_s, u"List"_s, u"Date"_s, u"Check"_s},
        {110, 130, 130, 110, 96, 56});
    const std::vector<std::pair<int, GridControlKind>> columns = {
        {GRID_CONTROL_STATIC, GridControlKind::Static},
        {kEditControl, GridControlKind::Edit},
        {kEditButtonControl, GridControlKind::EditButton},
        {kListControl, GridControlKind::DropDownList},
        {kDateControl, GridControlKind::Date},
        {kCheckControl, GridControlKind::CheckBox},
    };
    for (int col = 1; col <= int(columns.size()); ++col) {
        SGridStyle style;
        style.control = columns[size_t(col - 1)].first;
        if (col == 1) {
            style.readOnly = true;
            style.interior = kReadOnlyInterior;
        }
        if (col == 4)
            style.choiceList = u"Low\nMedium\nHigh\n"_s;
        grid.SetColumnStyle(col, style);
    }
    const std::vector<QStringList> rows = {
        {u"Guard fixed"_s, u"Two-hand control"_s, u"EN 574"_s, u"0"_s, u"46000"_s, u"1"_s},
        {u"Interlocked door"_s, u"Light curtain"_s, u"EN 61496"_s, u"2"_s, u"46150"_s, u"0"_s},
        {u"Warning sign"_s, u"Training"_s, u""_s, u"1"_s, u""_s, u"1"_s},
    };
    // The owner writes its read-only cells with the protection lifted, as a page fills its grid.
    const bool protection = grid.SetReadOnlyProtection(false);
    FillRows(grid, 1, rows);
    grid.SetReadOnlyProtection(protection);
    grid.FitRowHeights();
    // The edit-with-button cell of the second row is active.
    const QModelIndex active = view.Model().IndexOfCell(2, 3);
    grid.SetCurrentCell(2, 3);
    view.edit(active);
    return GrabWidget(view, QSize(680, 82), view.Delegate().GetActiveEditor());
}

QImage RenderGuideStrip(const SSceneContext &)
{
    // The strip names the column groups; it has no scroll bars and its last column reaches the
    // right edge, over the grid it guides.
    // The grids outlive the page, whose views let go of them as they go.
    CGridCore guide;
    CGridCore grid;
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    auto *strip = new CGridView(guide, &page);
    guide.SetColCount(3);
    guide.SetRowCount(0);
    guide.SetColWidth(0, 36);
    SetText(guide, 0, 1, u"Hazard identification"_s);
    SetText(guide, 0, 2, u"Initial risk"_s);
    SetText(guide, 0, 3, u"Risk reduction"_s);
    guide.SetColWidth(1, 44 + 96 + 190);
    guide.SetColWidth(2, 3 * 40);
    guide.SetColWidth(3, 120);
    strip->SetGuideStrip(true);
    strip->setFixedHeight(guide.GetRowHeight(0) + 2);
    layout->addWidget(strip);

    auto *view = new CGridView(grid, &page);
    MakeGrid(grid,
        4,
        {u"No."_s, u"Category"_s, u"Hazard"_s, u"S"_s, u"F"_s, u"P"_s, u"Measures"_s},
        {44, 96, 190, 40, 40, 40, 220});
    const std::vector<QStringList> rows = {
        {u"1.1"_s,
            u"Mechanical"_s,
            u"Crushing between platen and bed"_s,
            u"4"_s,
            u"2"_s,
            u"2"_s,
            u"Two-hand control"_s},
        {u"1.2"_s, u"Mechanical"_s, u"Shearing at the slide guides"_s, u"3"_s, u"2"_s, u"1"_s, u"Fixed side guard"_s},
        {u"1.3"_s, u"Electrical"_s, u"Contact with live parts"_s, u"4"_s, u"1"_s, u"1"_s, u"Lockable cabinet"_s},
        {u"1.4"_s, u"Noise"_s, u"Hearing damage"_s, u"2"_s, u"3"_s, u"2"_s, u"Hearing protection"_s},
    };
    FillRows(grid, 1, rows);
    grid.FitRowHeights();
    layout->addWidget(view, 1);
    return GrabWidget(page, QSize(724, 164));
}

void RegisterGridScenes(CSceneRegistry &registry)
{
    registry.Add(u"grid-covered-cells"_s, RenderCoveredCells);
    registry.Add(u"grid-hidden-rows"_s, RenderHiddenRows);
    registry.Add(u"grid-filtered-header"_s, RenderFilteredHeader);
    registry.Add(u"grid-controls"_s, RenderControls);
    registry.Add(u"grid-guide-strip"_s, RenderGuideStrip);
}

const CSceneRegistration registration(&RegisterGridScenes);

} // namespace
