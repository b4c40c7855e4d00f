#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/Codec.h"
#include "platform/grid/GridBlockMemory.h"
#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridColumnMap.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridKit.h"
#include "tests/platform/grid/GridTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class GridCoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeEditGrid(grid, 5, 3);
        grid.SetListener(&owner);
    }

    CGridCore grid;
    CRecordingListener owner;
};

TEST_F(GridCoreTest, PositionsOutsideTheGridAreRefused)
{
    EXPECT_FALSE(grid.SetValueRange({6, 1, 6, 1}, u"x"_s));
    EXPECT_FALSE(grid.SetValueRange({-1, 1, 1, 1}, u"x"_s));
    EXPECT_FALSE(grid.SetCurrentCell(1, 4));
    EXPECT_FALSE(grid.SetItemData(2, 2, 7)); // only header cells hold item data
    EXPECT_FALSE(grid.SetCoveredCells({1, 1, 9, 1}));
    EXPECT_FALSE(grid.SetRowsHidden(0, 2, true));
    EXPECT_EQ(grid.GetValue(99, 99), QString());
    EXPECT_FALSE(grid.GetCoveredCells(-1, 0));
    EXPECT_EQ(grid.GetItemData(-3, 0), 0u);
}

TEST_F(GridCoreTest, MovingWithoutShiftClearsTheSelection)
{
    grid.SetCurrentCell(1, 1);
    grid.SelectRange({1, 1, 3, 2});
    ASSERT_TRUE(grid.SetCurrentCell(2, 2, GRID_KEY_SHIFT));
    EXPECT_EQ(grid.GetSelectedRanges().size(), 1);
    ASSERT_TRUE(grid.SetCurrentCell(3, 2, GRID_MOUSE_TRACKING));
    EXPECT_EQ(grid.GetSelectedRanges().size(), 1);
    ASSERT_TRUE(grid.SetCurrentCell(4, 2));
    EXPECT_TRUE(grid.GetSelectedRanges().isEmpty());
    EXPECT_EQ(owner.moves.size(), 4);
    // The same cell again is no move.
    grid.SetCurrentCell(4, 2);
    EXPECT_EQ(owner.moves.size(), 4);
}

TEST_F(GridCoreTest, CurrentCellHonoursStyleAndOwnerVeto)
{
    struct CVetoOwner : CRecordingListener
    {
        bool CanBecomeCurrent(int row, int) override { return row != 3; }
    } veto;
    grid.SetListener(&veto);
    SGridStyle title;
    title.mayBecomeCurrent = false;
    grid.SetStyleRange({1, 1, 1, 3}, title);
    grid.SetRowsHidden(4, 4, true);
    EXPECT_FALSE(grid.SetCurrentCell(1, 2));
    EXPECT_FALSE(grid.SetCurrentCell(3, 2));
    EXPECT_FALSE(grid.SetCurrentCell(4, 2));
    EXPECT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_TRUE(grid.SetCurrentCell(0, 0));
}

TEST_F(GridCoreTest, ColumnMapFollowsMoves)
{
    for (int col = 1; col <= 3; ++col)
        grid.SetItemData(0, col, quintptr(col * 10));
    CGridColumnMap map;
    map.Rebuild(grid);
    EXPECT_EQ(map.GetColumnIdAt(0), 0);
    EXPECT_EQ(map.GetColumnIdAt(4), 0);
    EXPECT_EQ(map.FindColumnById(99), 0);
    EXPECT_EQ(map.FindColumnById(20), 2);

    grid.SetValueRange({1, 1, 1, 1}, u"first"_s);
    ASSERT_TRUE(grid.MoveColumns(1, 1, 3));
    map.Rebuild(grid);
    EXPECT_EQ(map.GetColumnIdAt(1), 20);
    EXPECT_EQ(map.GetColumnIdAt(3), 10);
    EXPECT_EQ(map.FindColumnById(10), 3);
    EXPECT_EQ(grid.GetValue(1, 3), u"first"_s);
}

TEST_F(GridCoreTest, SortIsStableAsTextInBothDirections)
{
    const QStringList keys{u"b"_s, u"A"_s, u"b"_s, u"a"_s, u"c"_s};
    for (int row = 1; row <= 5; ++row) {
        grid.SetValueRange({row, 1, row, 1}, keys[row - 1]);
        grid.SetValueRange({row, 2, row, 2}, QString::number(row));
    }
    grid.SortRows(1, true);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"2"_s, u"4"_s, u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_EQ(grid.GetLastSort().col, 1);
    EXPECT_TRUE(grid.GetLastSort().ascending);
    grid.SortRows(1, false);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"5"_s, u"1"_s, u"3"_s, u"2"_s, u"4"_s}));
    EXPECT_FALSE(grid.GetLastSort().ascending);

    // The owner's keys win over the cell values.
    owner.sortKey = [&](int row, int, QString &key) { key = grid.GetValue(row, 2); };
    grid.SortRows(1, true);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

// Keys the owner makes tie with cell texts it leaves alone, and rows of equal keys keep their order.
TEST_F(GridCoreTest, SortTiesOwnerKeysWithCellTexts)
{
    const QStringList values{u"y"_s, u"b"_s, u"a"_s, u"B"_s, u"z"_s};
    for (int row = 1; row <= 5; ++row) {
        grid.SetValueRange({row, 1, row, 1}, values[row - 1]);
        grid.SetValueRange({row, 2, row, 2}, QString::number(row));
    }
    owner.sortKey = [&](int row, int col, QString &key) {
        const QString value = grid.GetValue(row, col);
        if (value == u"y"_s)
            key = u"B"_s;
        else if (value == u"z"_s)
            key = QString(1, u'a');
    };
    grid.SortRows(1, true);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"3"_s, u"5"_s, u"1"_s, u"2"_s, u"4"_s}));
    grid.SortRows(1, false);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"1"_s, u"2"_s, u"4"_s, u"3"_s, u"5"_s}));
    grid.SortRows(2, true, 2, 4);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

TEST_F(GridCoreTest, UndoFollowsItsRowThroughASort)
{
    grid.SetUndoRecording(false);
    for (int row = 1; row <= 5; ++row)
        grid.SetValueRange({row, 1, row, 1}, QString(QChar(u'f' - row)));
    grid.SetUndoRecording(true);
    grid.SetCurrentCell(1, 2);
    grid.Paste({u"edited"_s, false}); // row 1 holds "e"
    grid.SortRows(1, true);
    EXPECT_EQ(grid.GetValue(5, 2), u"edited"_s);
    owner.reports.clear();
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(ColumnValues(grid, 2), QStringList(5, QString()));
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].row, 5);
}

TEST_F(GridCoreTest, NewRowCountClearsUndoAndReportsRowsThatGo)
{
    grid.SetValueRange({1, 1, 1, 1}, u"x"_s);
    ASSERT_TRUE(grid.CanUndo());
    grid.SetRowCount(2);
    EXPECT_FALSE(grid.CanUndo());
    ASSERT_EQ(owner.removed.size(), 1);
    EXPECT_EQ(owner.removed[0], qMakePair(3, 5));
}

// Rows that go give their cells back for new rows, which start empty.
TEST_F(GridCoreTest, NewRowsStartEmptyWhereRowsWent)
{
    grid.SetValueRange({3, 1, 5, 3}, u"old"_s);
    ASSERT_TRUE(grid.SetRowCount(2));
    ASSERT_TRUE(grid.SetRowCount(5));
    grid.SetValueRange({3, 2, 5, 2}, u"new"_s);
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(grid.GetValue(row, 1), QString()) << row;
        EXPECT_EQ(grid.GetValue(row, 2), u"new"_s) << row;
        EXPECT_EQ(grid.GetValue(row, 3), QString()) << row;
    }
}

TEST_F(GridCoreTest, OwnerWritesDuringAUserEditJoinItsStep)
{
    struct CWritingOwner : CRecordingListener
    {
        CGridCore *grid = nullptr;
        void OnCellChanged(const QVariant &value, int col, int row, bool readFromCell) override
        {
            CRecordingListener::OnCellChanged(value, col, row, readFromCell);
            if (!readFromCell)
                grid->SetValueRange({row, 3, row, 3}, u"derived "_s + value.toString());
        }
    } writer;
    writer.grid = &grid;
    grid.SetListener(&writer);
    grid.BeginUserEdit(2, 1);
    grid.ReportControlChange(2, 1, u"a"_s);
    grid.ReportControlChange(2, 1, u"ab"_s);
    grid.EndUserEdit(true, u"ab"_s);
    EXPECT_EQ(writer.reports.size(), 2);
    EXPECT_EQ(grid.GetValue(2, 1), u"ab"_s);
    EXPECT_EQ(grid.GetValue(2, 3), u"derived ab"_s);
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(2, 1), QString());
    EXPECT_EQ(grid.GetValue(2, 3), QString());
    EXPECT_FALSE(grid.CanUndo());

    // While the owner moves the current cell, controls report nothing.
    writer.reports.clear();
    grid.SetSuppressControlReports(true);
    grid.ReportControlChange(2, 1, u"loaded"_s);
    EXPECT_TRUE(writer.reports.isEmpty());
}

// The owner keeps a record of what it was told, as the assessment page keeps a hazard, and writes a
// derived cell from it. A cancelled edit must leave record and cells agreeing again.
TEST_F(GridCoreTest, ACancelledEditTakesBackWhatItsControlReported)
{
    struct CRecordOwner : CRecordingListener
    {
        CGridCore *grid = nullptr;
        QString record;
        int replayedReports = 0;
        void OnCellChanged(const QVariant &value, int col, int row, bool readFromCell) override
        {
            CRecordingListener::OnCellChanged(value, col, row, readFromCell);
            if (col != 1)
                return;
            replayedReports += readFromCell && grid->IsInUndo() ? 1 : 0;
            record = readFromCell ? grid->GetValue(row, col) : value.toString();
            // The derived cell joins the edit's step; while the grid replays, it puts it back itself.
            if (!grid->IsInUndo())
                grid->SetValueRange({row, 3, row, 3}, u"derived "_s + record);
        }
    } recorder;
    recorder.grid = &grid;
    grid.SetListener(&recorder);
    grid.SetValueRange({2, 1, 2, 1}, u"old"_s);
    grid.SetValueRange({2, 3, 2, 3}, u"derived old"_s);
    recorder.record = u"old"_s;
    ASSERT_TRUE(grid.CanUndo());

    grid.BeginUserEdit(2, 1);
    grid.ReportControlChange(2, 1, u"n"_s);
    grid.ReportControlChange(2, 1, u"new"_s);
    ASSERT_EQ(recorder.record, u"new"_s);
    ASSERT_EQ(grid.GetValue(2, 3), u"derived new"_s);
    grid.EndUserEdit(false);
    EXPECT_FALSE(grid.IsInUserEdit());
    EXPECT_EQ(grid.GetValue(2, 1), u"old"_s);
    EXPECT_EQ(recorder.record, grid.GetValue(2, 1));
    EXPECT_EQ(grid.GetValue(2, 3), u"derived old"_s);
    EXPECT_EQ(recorder.replayedReports, 1);
    ASSERT_FALSE(recorder.reports.isEmpty());
    EXPECT_TRUE(recorder.reports.last().readFromCell);
    // The cancelled edit left no step of its own: Undo takes back the writes before it.
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(2, 3), QString());

    // An edit cancelled before its control reported anything tells the owner nothing.
    recorder.reports.clear();
    grid.BeginUserEdit(3, 1);
    grid.EndUserEdit(false);
    EXPECT_TRUE(recorder.reports.isEmpty());
}

TEST_F(GridCoreTest, CellsSharingATextKeepItThroughWritesRemovalsAndUndo)
{
    const QString longText = QString(80, u'w');
    grid.SetUndoRecording(false);
    for (int row = 1; row <= 5; ++row) {
        grid.SetValueRange({row, 1, row, 2}, u"3"_s);
        grid.SetValueRange({row, 3, row, 3}, longText);
    }
    grid.SetUndoRecording(true);
    grid.SetValueRange({2, 1, 2, 1}, u"4"_s);
    grid.SetValueRange({2, 3, 2, 3}, u"short"_s);
    EXPECT_EQ(grid.GetValue(1, 1), u"3"_s);
    EXPECT_EQ(grid.GetValue(3, 3), longText);
    ASSERT_TRUE(grid.Undo());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(2, 1), u"3"_s);
    EXPECT_EQ(grid.GetValue(2, 3), longText);

    // Texts of rows and columns that go are let go; the cells that stay keep theirs.
    ASSERT_TRUE(grid.RemoveRows(1, 2));
    ASSERT_TRUE(grid.SetColCount(2));
    ASSERT_TRUE(grid.SetColCount(3));
    grid.SetValueRange({1, 1, 1, 1}, u"5"_s);
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"3"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(ColumnValues(grid, 3), QStringList(3, QString()));
    EXPECT_EQ(grid.GetValue(2, 1), u"3"_s);
}

// Undo keeps the texts it restores: texts written meanwhile never take their place, and the cells
// keep theirs once the steps are gone.
TEST_F(GridCoreTest, UndoKeepsTheTextsItRestoresUntilItsStepsGo)
{
    auto texts = [](const QString &prefix) {
        QStringList list;
        for (int row = 1; row <= 5; ++row)
            list.append(prefix + QString::number(row));
        return list;
    };
    auto firstFive = [this](int col) { return ColumnValues(grid, col).mid(0, 5); };
    auto write = [this](int col, const QStringList &values) {
        const bool recording = grid.SetUndoRecording(false);
        for (int row = 1; row <= 5; ++row)
            grid.SetValueRange({row, col, row, col}, values[row - 1]);
        grid.SetUndoRecording(recording);
    };
    write(1, texts(u"original "_s));
    grid.SelectRange({1, 1, 5, 1});
    grid.Paste({u"pasted"_s, false});
    write(2, texts(u"meanwhile "_s)); // what a text freed too soon would be made again as
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(ColumnValues(grid, 1), texts(u"original "_s));
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(ColumnValues(grid, 1), QStringList(5, u"pasted"_s));
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(ColumnValues(grid, 1), texts(u"original "_s));

    ASSERT_TRUE(grid.SetRowCount(6)); // a new row count lets the steps go
    ASSERT_FALSE(grid.CanUndo());
    write(3, texts(u"later "_s));
    EXPECT_EQ(firstFive(1), texts(u"original "_s));
    EXPECT_EQ(firstFive(2), texts(u"meanwhile "_s));
}

TEST_F(GridCoreTest, RecordingSwitchReturnsItsOldState)
{
    EXPECT_TRUE(grid.SetUndoRecording(false));
    grid.SetValueRange({1, 1, 1, 1}, u"unrecorded"_s);
    EXPECT_FALSE(grid.SetUndoRecording(true));
    EXPECT_FALSE(grid.CanUndo());
}

TEST_F(GridCoreTest, ReadOnlyProtectionGuardsProgrammaticWrites)
{
    SGridStyle readOnly;
    readOnly.readOnly = true;
    grid.SetColumnStyle(2, readOnly);
    EXPECT_FALSE(grid.SetValueRange({1, 2, 1, 2}, u"x"_s));
    EXPECT_EQ(grid.GetValue(1, 2), QString());
    EXPECT_TRUE(grid.SetReadOnlyProtection(false));
    EXPECT_TRUE(grid.SetValueRange({1, 2, 1, 2}, u"x"_s));
    EXPECT_EQ(grid.GetValue(1, 2), u"x"_s);
}

// Cells keep their attributes and value types apart from their texts: both must follow the cells.
TEST_F(GridCoreTest, CellAttributesFollowColumnsAndLeaveWithTheirRows)
{
    grid.SetValueRange({1, 1, 1, 1}, u"7"_s, GridValueType::Number);
    SGridStyle bold;
    bold.bold = true;
    grid.SetStyleRange({2, 3, 2, 3}, bold);
    ASSERT_TRUE(grid.SetColCount(4));
    EXPECT_EQ(grid.GetCellStyle(1, 1).valueType, GridValueType::Number);
    EXPECT_EQ(grid.GetCellStyle(2, 3).bold, true);
    ASSERT_TRUE(grid.MoveColumns(3, 3, 1));
    EXPECT_EQ(grid.GetCellStyle(2, 1).bold, true);
    EXPECT_EQ(grid.GetCellStyle(1, 2).valueType, GridValueType::Number);
    EXPECT_EQ(grid.GetValue(1, 2), u"7"_s);
    ASSERT_TRUE(grid.SetRowCount(1));
    ASSERT_TRUE(grid.SetRowCount(2));
    grid.SetValueRange({2, 2, 2, 2}, u"new"_s);
    EXPECT_FALSE(grid.GetCellStyle(2, 1).bold);
    EXPECT_EQ(grid.GetCellStyle(2, 2).valueType, GridValueType::Text);
}

// A cell's number type is kept with its text: it follows its row through a sort and its column
// through a move, and a number-typed cell without a text is empty to fitting and gives no text back
// when its column and its row go.
TEST_F(GridCoreTest, NumberTypesFollowSortsAndMovesAndGoWithTheirCells)
{
    const QStringList keys{u"c"_s, u"a"_s, u"b"_s, u"d"_s, u"e"_s};
    for (int row = 1; row <= 5; ++row)
        grid.SetValueRange({row, 1, row, 1}, keys[row - 1]);
    grid.SetValueRange({1, 2, 1, 2}, u"10"_s, GridValueType::Number);
    grid.SetValueRange({2, 2, 2, 2}, u"20"_s);
    grid.SetValueRange({3, 3, 3, 3}, QString(), GridValueType::Number);
    grid.SortRows(1, true); // a, b, c: the rows that were 2, 3, 1
    ASSERT_TRUE(grid.MoveColumns(2, 2, 3));
    EXPECT_EQ(ColumnValues(grid, 3), (QStringList{u"20"_s, QString(), u"10"_s, QString(), QString()}));
    EXPECT_EQ(grid.GetCellStyle(3, 3).valueType, GridValueType::Number);
    EXPECT_EQ(grid.GetCellStyle(1, 3).valueType, GridValueType::Text);
    grid.FitRowHeights();
    EXPECT_EQ(grid.GetRowHeight(2), grid.GetRowHeight(4));
    ASSERT_TRUE(grid.SetColCount(2));
    ASSERT_TRUE(grid.SetRowCount(0));
    ASSERT_TRUE(grid.SetRowCount(3));
    EXPECT_EQ(ColumnValues(grid, 2), QStringList(3, QString()));
    EXPECT_EQ(grid.GetCellStyle(2, 2), SGridStyle());
}

// A large grid keeps its later rows in blocks of another size: cells must stay with their rows
// across the change of block size, through new column counts, column moves and rows that go.
TEST(GridCoreLarge, KeepsCellsOfRowsInEveryBlock)
{
    CGridCore grid;
    MakeEditGrid(grid, 80000, 2);
    const int rows[] = {1, 4096, 4097, 4098, 36864, 36865, 36866, 69632, 69633, 80000};
    SGridStyle bold;
    bold.bold = true;
    for (const int row : rows) {
        grid.SetValueRange({row, 1, row, 1}, QString::number(row));
        grid.SetStyleRange({row, 2, row, 2}, bold);
    }
    ASSERT_TRUE(grid.SetColCount(3));
    ASSERT_TRUE(grid.MoveColumns(1, 1, 3));
    for (const int row : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.GetValue(row, 3), QString::number(row));
        EXPECT_EQ(grid.GetCellStyle(row, 1).bold, true);
        EXPECT_EQ(grid.GetCellStyle(row, 2), SGridStyle());
    }
    EXPECT_EQ(grid.GetValue(4099, 3), QString());
    ASSERT_TRUE(grid.SetRowCount(36864));
    ASSERT_TRUE(grid.SetRowCount(80000));
    grid.SetValueRange({36865, 2, 80000, 2}, u"new"_s);
    EXPECT_EQ(grid.GetValue(36865, 3), QString());
    EXPECT_FALSE(grid.GetCellStyle(69633, 1).bold);
    EXPECT_EQ(grid.GetValue(36864, 3), u"36864"_s);
}

TEST_F(GridCoreTest, StylesComposeStandardColumnCell)
{
    SGridStyle standard;
    standard.interior = 0xFFFFFF;
    standard.fontSize = 8;
    grid.SetStandardStyle(standard);
    SGridStyle column;
    column.interior = 0xC0C0C0;
    grid.SetColumnStyle(2, column);
    SGridStyle cell;
    cell.bold = true;
    grid.SetStyleRange({1, 2, 1, 2}, cell);
    const SGridStyle composed = grid.GetComposedStyle(1, 2);
    EXPECT_EQ(composed.interior, 0xC0C0C0u);
    EXPECT_EQ(composed.fontSize, 8);
    EXPECT_EQ(composed.bold, true);
    EXPECT_EQ(grid.GetComposedStyle(1, 1).interior, 0xFFFFFFu);
    SGridStyle removeBold;
    removeBold.bold = false;
    grid.SetStyleRange({1, 2, 1, 2}, removeBold, GridStyleMode::Remove);
    EXPECT_FALSE(grid.GetCellStyle(1, 2).bold);
}

// Styling cells one after another, as a fill does: each cell gets the style merged over the
// attributes it had, whatever the cell before it had, whichever mode, and whichever attribute differs.
TEST_F(GridCoreTest, StylingCellsInTurnMergesOverEachCellsOwnAttributes)
{
    SGridStyle bold;
    bold.bold = true;
    SGridStyle readOnly;
    readOnly.readOnly = true;
    SGridStyle readOnlyNoCurrent = readOnly;
    readOnlyNoCurrent.mayBecomeCurrent = false; // the last attribute of a style
    grid.SetStyleRange({2, 1, 2, 1}, bold);
    struct SWrite
    {
        int row;
        SGridStyle style;
        GridStyleMode mode;
        SGridStyle expected;
    };
    SGridStyle boldReadOnly = bold;
    boldReadOnly.readOnly = true;
    const std::vector<SWrite> writes = {
        {1, readOnly, GridStyleMode::Override, readOnly},
        {4, readOnly, GridStyleMode::Remove, SGridStyle()}, // the same over the same, another mode
        {2, readOnly, GridStyleMode::Override, boldReadOnly}, // a cell with attributes of its own
        {3, readOnly, GridStyleMode::Override, readOnly},
        {5, readOnlyNoCurrent, GridStyleMode::Override, readOnlyNoCurrent},
        {1, readOnly, GridStyleMode::Remove, SGridStyle()},
        {2, readOnly, GridStyleMode::Copy, readOnly},
    };
    for (const SWrite &write : writes) {
        grid.SetStyleRange({write.row, 1, write.row, 1}, write.style, write.mode);
        SGridStyle attributes = grid.GetCellStyle(write.row, 1);
        attributes.value.reset();
        attributes.valueType.reset();
        EXPECT_EQ(attributes, write.expected) << "row " << write.row;
    }
}

TEST_F(GridCoreTest, CoveredCellsAndSortDissolvingThem)
{
    ASSERT_TRUE(grid.SetCoveredCells({2, 1, 4, 2}));
    ASSERT_TRUE(grid.SetCoveredCells({5, 1, 5, 3}));
    EXPECT_EQ(grid.GetCoveredCells(3, 2), (SGridRange{2, 1, 4, 2}));
    EXPECT_FALSE(grid.GetCoveredCells(3, 3));
    EXPECT_FALSE(grid.GetCoveredCells(1, 1));
    grid.SetValueRange({5, 3, 5, 3}, u"a"_s);
    grid.SortRows(3, false);
    EXPECT_FALSE(grid.GetCoveredCells(3, 1));
    EXPECT_EQ(grid.GetCoveredCells(1, 2), (SGridRange{1, 1, 1, 3}));
    grid.RemoveCoveredCells(1, 3);
    EXPECT_FALSE(grid.GetCoveredCells(1, 1));
}

TEST(GridCoveredCells, FollowTheirRowsWhenRowsAreRemoved)
{
    const struct
    {
        const char *name;
        SGridRange cover;
        int fromRow;
        int toRow;
        std::optional<SGridRange> after;
    } cases[] = {
        {"below the removed rows", {5, 1, 6, 2}, 2, 3, SGridRange{3, 1, 4, 2}},
        {"one row below", {6, 1, 6, 3}, 2, 2, SGridRange{5, 1, 5, 3}},
        {"above the removed rows", {1, 1, 2, 2}, 4, 5, SGridRange{1, 1, 2, 2}},
        {"rows removed inside", {2, 1, 5, 2}, 3, 4, SGridRange{2, 1, 3, 2}},
        {"rows removed over its bottom", {2, 1, 5, 2}, 4, 7, SGridRange{2, 1, 3, 2}},
        {"left one cell", {2, 1, 4, 1}, 3, 4, std::nullopt},
        {"its anchor row removed", {3, 1, 5, 2}, 3, 3, std::nullopt},
        {"wholly removed", {3, 1, 4, 2}, 2, 6, std::nullopt},
    };
    for (const auto &c : cases) {
        CGridCore grid;
        MakeEditGrid(grid, 8, 3);
        ASSERT_TRUE(grid.SetCoveredCells(c.cover)) << c.name;
        ASSERT_TRUE(grid.RemoveRows(c.fromRow, c.toRow)) << c.name;
        const QList<SGridRange> expected = c.after ? QList<SGridRange>{*c.after} : QList<SGridRange>{};
        EXPECT_EQ(grid.GetAllCoveredCells(), expected) << c.name;
    }
}

TEST(GridCoveredCells, AFewerRowCountCutsRangesAtTheNewLastRow)
{
    CGridCore grid;
    MakeEditGrid(grid, 8, 3);
    grid.SetCoveredCells({1, 1, 2, 3});
    grid.SetCoveredCells({4, 1, 7, 1});
    grid.SetCoveredCells({7, 2, 8, 3});
    grid.SetRowCount(5);
    EXPECT_EQ(grid.GetAllCoveredCells(), (QList<SGridRange>{{1, 1, 2, 3}, {4, 1, 5, 1}}));
}

TEST_F(GridCoreTest, FittedHeightsFollowWrappedText)
{
    grid.SetColWidth(1, 60);
    grid.SetValueRange({1, 1, 1, 1}, QString(40, u'x'));
    grid.SetValueRange({2, 1, 3, 1}, u"x"_s);
    grid.SetCoveredCells({2, 2, 3, 2});
    grid.SetColWidth(2, 60);
    grid.SetValueRange({2, 2, 2, 2}, QString(60, u'y'));
    grid.SetRowsHidden(4, 4, true);
    grid.FitRowHeights();
    EXPECT_EQ(grid.GetCharWidth(), 7); // fixed character cells without a view's fonts
    EXPECT_GT(grid.GetRowHeight(1), grid.GetRowHeight(5));
    EXPECT_GT(grid.GetRowHeight(2), grid.GetRowHeight(5));
    EXPECT_EQ(grid.GetRowHeight(2), grid.GetRowHeight(3)); // the covered text is shared out
}

// A covered cell's text is measured in the covered width: a cell below holding the same text alone
// in the column still needs its own, narrower, measure.
TEST_F(GridCoreTest, FittedHeightOfACoveredTextIsNotTakenForTheColumn)
{
    const QString text(14, u'x'); // one line over 120 pixels, two over 60
    grid.SetColWidth(1, 60);
    grid.SetColWidth(2, 60);
    grid.SetCoveredCells({1, 1, 1, 2});
    grid.SetValueRange({1, 1, 2, 1}, text);
    grid.FitRowHeights();
    EXPECT_EQ(grid.GetRowHeight(1), grid.GetRowHeight(3));
    EXPECT_GT(grid.GetRowHeight(2), grid.GetRowHeight(1));
}

// A text shared by cells of several columns is measured in each column's width and each cell's font.
TEST_F(GridCoreTest, FittedHeightsMeasureARepeatedTextInEachColumn)
{
    const QString text(40, u'x');
    grid.SetColWidth(1, 60);
    grid.SetColWidth(2, 400);
    grid.SetValueRange({1, 1, 1, 1}, text);
    grid.SetValueRange({2, 2, 2, 2}, text);
    grid.SetValueRange({3, 1, 3, 1}, text);
    grid.FitRowHeights();
    EXPECT_GT(grid.GetRowHeight(1), grid.GetRowHeight(2));
    EXPECT_EQ(grid.GetRowHeight(2), grid.GetRowHeight(5));
    EXPECT_EQ(grid.GetRowHeight(3), grid.GetRowHeight(1));
}

// A row's values set at once are as if set cell by cell: a null value keeps its cell, the read-only
// protection refuses, a row outside the grid writes nothing, and each cell is its own undo step.
TEST_F(GridCoreTest, RowValuesAreSetAsCellByCell)
{
    grid.SetValueRange({2, 2, 2, 2}, u"kept"_s);
    SGridStyle readOnly;
    readOnly.readOnly = true;
    grid.SetStyleRange({2, 3, 2, 3}, readOnly);
    const QString first = u"first"_s;
    const QString third = u"third"_s;
    const std::array<const QString *, 3> values = {&first, nullptr, &third};
    EXPECT_FALSE(grid.SetRowValues(2, 1, values)); // the read-only cell refused
    EXPECT_EQ(grid.GetValue(2, 1), first);
    EXPECT_EQ(grid.GetValue(2, 2), u"kept"_s);
    EXPECT_EQ(grid.GetValue(2, 3), QString());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(2, 1), QString());
    EXPECT_FALSE(grid.SetRowValues(6, 1, values));
    EXPECT_FALSE(grid.SetRowValues(1, 2, values)); // its last value would fall outside
    EXPECT_EQ(grid.GetValue(1, 2), QString());
    const bool protection = grid.SetReadOnlyProtection(false);
    EXPECT_TRUE(grid.SetRowValues(2, 1, values));
    EXPECT_EQ(grid.GetValue(2, 3), third);
    grid.SetReadOnlyProtection(protection);
}

// Texts measured while a row is set keep their heights only while the column's width and font stay:
// a fill measures them, and the fitting of heights afterwards must see any change made between.
TEST_F(GridCoreTest, HeightsMeasuredWhileSettingRowsFollowLaterWidthsAndFonts)
{
    // Lines of twice the font size, 10 characters to a line for each 100 pixels of width.
    struct CSizedMeasure : IGridTextMeasure
    {
        int WrappedHeight(const QString &text, const SGridStyle &style, int width) override
        {
            const int perLine = std::max(1, width / 10);
            const int lines = std::max<int>(1, int((text.size() + perLine - 1) / perLine));
            return lines * 2 * style.fontSize.value_or(8) + 6;
        }
        int CharWidth() override { return 1; }
    } measure;
    grid.SetTextMeasure(&measure);
    grid.SetColWidth(1, 400);
    const QString text(40, u'x');
    const QString *values[] = {&text};
    grid.SetRowValues(1, 1, values);
    SGridStyle large;
    large.fontSize = 16;
    SGridStyle small;
    small.fontSize = 8;
    const std::vector<std::pair<std::function<void()>, int>> changes = {
        {[] {}, 22},
        {[&] { grid.SetColWidth(1, 100); }, 4 * 16 + 6},
        {[&] { grid.SetStandardStyle(large); }, 4 * 32 + 6},
        {[&] { grid.SetColumnStyle(1, small); }, 4 * 16 + 6},
        {[&] { grid.SetTextMeasure(nullptr); }, 4 * 16 + 4}, // fixed cells of 7 pixels: 4 lines of 13
    };
    for (size_t k = 0; k < changes.size(); ++k) {
        SCOPED_TRACE(k);
        changes[k].first();
        grid.FitRowHeights();
        EXPECT_EQ(grid.GetRowHeight(1), changes[k].second);
    }
}

// Columns of one font and width measure a text they share once; a column of another width measures it
// in its own.
TEST_F(GridCoreTest, ColumnsAlikeShareTheHeightsOfTheirTexts)
{
    struct CCountingMeasure : IGridTextMeasure
    {
        int WrappedHeight(const QString &text, const SGridStyle &, int width) override
        {
            calls += text.isEmpty() ? 0 : 1; // the empty text gives the default height
            return int(text.size()) * 100 / width;
        }
        int CharWidth() override { return 1; }
        int calls = 0;
    } measure;
    grid.SetTextMeasure(&measure);
    grid.SetColCount(3);
    grid.SetColWidth(1, 50);
    grid.SetColWidth(2, 50);
    grid.SetColWidth(3, 25);
    const QString level(u"Occasional exposure"_s);
    const std::array<const QString *, 2> alike = {&level, &level};
    for (int row = 1; row <= 5; ++row)
        grid.SetRowValues(row, 1, alike);
    const std::array<const QString *, 1> narrow = {&level};
    grid.SetRowValues(1, 3, narrow);
    grid.FitRowHeights();
    EXPECT_EQ(measure.calls, 2);
    EXPECT_EQ(grid.GetRowHeight(1), 19 * 100 / 25);
    EXPECT_EQ(grid.GetRowHeight(2), 19 * 100 / 50);
}

TEST_F(GridCoreTest, FindAndReplaceAsIfTyped)
{
    grid.SetValueRange({2, 2, 2, 2}, u"Press brake"_s);
    grid.SetValueRange({4, 1, 4, 1}, u"press"_s);
    grid.SetCurrentCell(1, 1);
    ASSERT_TRUE(grid.Find({u"PRESS"_s, false, false, true}));
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(qMakePair(row, col), qMakePair(2, 2));
    ASSERT_TRUE(grid.FindNext());
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(qMakePair(row, col), qMakePair(4, 1));
    grid.SetCurrentCell(4, 2);
    ASSERT_TRUE(grid.Find({u"press"_s, true, true, true})); // whole cell, case kept: wraps to row 4 only
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(qMakePair(row, col), qMakePair(4, 1));

    owner.reports.clear();
    grid.SetCurrentCell(2, 2);
    grid.Replace({u"press"_s, false, false, true}, u"Saw"_s);
    EXPECT_EQ(grid.GetValue(2, 2), u"Saw brake"_s);
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].value.toString(), u"Saw brake"_s);
    EXPECT_EQ(grid.ReplaceAll({u"press"_s, false, false, true}, u"cut"_s), 1);
    EXPECT_EQ(grid.GetValue(4, 1), u"cut"_s);
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(4, 1), u"press"_s);
}

// The default locale, the system's language as the program reads it, for one test.
class CScopedDefaultLocale
{
public:
    explicit CScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~CScopedDefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

QPair<int, int> CurrentCell(const CGridCore &grid)
{
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    return {row, col};
}

// A Vietnamese name typed with precomposed letters in one row and with combining tone marks in another
// is found by either typing, and replaced where the rest of each cell keeps the form it was typed in.
TEST_F(GridCoreTest, FindAndReplaceTakeTextsTypedEitherWayAsOne)
{
    const CScopedDefaultLocale vietnamese(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    const CScopedAnsiCodePage vietnameseFiles(1258);
    const QString precomposed = u"Nguy\u1EC5n V\u0103n \u0110\u1EE9c"_s;
    const QString combining = u"Nguy\u00EA\u0303n V\u0103n \u0110\u01B0\u0301c"_s;
    grid.SetValueRange({2, 2, 2, 2}, precomposed);
    grid.SetValueRange({4, 2, 4, 2}, combining);
    for (const QString &find : {u"nguy\u00EA\u0303n"_s, u"NGUY\u1EC4N"_s}) {
        grid.SetCurrentCell(1, 1);
        ASSERT_TRUE(grid.Find({find, false, false, true})) << find.toStdString();
        EXPECT_EQ(CurrentCell(grid), qMakePair(2, 2));
        ASSERT_TRUE(grid.FindNext());
        EXPECT_EQ(CurrentCell(grid), qMakePair(4, 2));
    }
    grid.SetCurrentCell(3, 1);
    ASSERT_TRUE(grid.Find({combining, true, true, true}));
    EXPECT_EQ(CurrentCell(grid), qMakePair(4, 2));
    ASSERT_TRUE(grid.FindNext());
    EXPECT_EQ(CurrentCell(grid), qMakePair(2, 2));
    EXPECT_FALSE(grid.Find({u"Nguyen"_s, false, false, true})) << "a tone mark makes another letter";

    EXPECT_EQ(grid.ReplaceAll({u"Nguy\u1EC5n"_s, true, false, true}, u"Tr\u1EA7n"_s), 2);
    EXPECT_EQ(grid.GetValue(2, 2), u"Tr\u1EA7n V\u0103n \u0110\u1EE9c"_s);
    EXPECT_EQ(grid.GetValue(4, 2), u"Tr\u1EA7n V\u0103n \u0110\u01B0\u0301c"_s);
}

TEST_F(GridCoreTest, FindWithoutCaseFollowsTheLanguagesCaseRules)
{
    const struct
    {
        QString find;
        QString cell;
        bool underTurkish;
        bool underEnglish;
    } cases[] = {
        {u"ismail"_s, u"\u0130smail \u015Eahin"_s, true, false},
        {u"\u0131\u015F\u0131k"_s, u"I\u015F\u0131k perdesi"_s, true, false},
        {u"I\u015EIN"_s, u"\u0131\u015F\u0131n kesici"_s, true, false},
        {u"ismail"_s, u"ISMAIL"_s, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.find.toStdString());
        grid.SetValueRange({3, 3, 3, 3}, c.cell);
        for (const bool turkish : {true, false}) {
            const CScopedDefaultLocale locale(turkish ? QLocale(QLocale::Turkish, QLocale::Turkey)
                                                      : QLocale(QLocale::English, QLocale::UnitedStates));
            grid.SetCurrentCell(1, 1);
            EXPECT_EQ(grid.Find({c.find, false, false, true}), turkish ? c.underTurkish : c.underEnglish) << turkish;
        }
    }
}

// Sort Ascending orders as the system's language does; English texts keep the order they had.
TEST(GridSortLanguage, SortsAsTheLanguageDoes)
{
    const struct
    {
        QLocale locale;
        QStringList texts;
        QStringList sorted;
    } cases[] = {
        {QLocale(QLocale::Turkish, QLocale::Turkey),
            {u"Ezilme"_s, u"Z\u0131mba"_s, u"\u00C7arpma"_s, u"\u015Eok"_s, u"\u0131s\u0131"_s, u"Kesme"_s},
            {u"\u00C7arpma"_s, u"Ezilme"_s, u"\u0131s\u0131"_s, u"Kesme"_s, u"\u015Eok"_s, u"Z\u0131mba"_s}},
        {QLocale(QLocale::Vietnamese, QLocale::Vietnam),
            {u"Xe n\u00E2ng"_s, u"\u0110i\u1EC7n"_s, u"D\u1EA7u"_s, u"\u01AF\u1EDBt"_s, u"Ung"_s, u"B\u1ECFng"_s},
            {u"B\u1ECFng"_s, u"D\u1EA7u"_s, u"\u0110i\u1EC7n"_s, u"Ung"_s, u"\u01AF\u1EDBt"_s, u"Xe n\u00E2ng"_s}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
            {u"pinch point"_s, u"Crushing"_s, u"entanglement"_s, u"Burn"_s, u"Zone 2"_s, u"00012"_s, u"00003"_s},
            {u"00003"_s, u"00012"_s, u"Burn"_s, u"Crushing"_s, u"entanglement"_s, u"pinch point"_s, u"Zone 2"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const CScopedDefaultLocale locale(c.locale);
        CGridCore grid;
        MakeEditGrid(grid, int(c.texts.size()), 1);
        for (int row = 1; row <= c.texts.size(); ++row)
            grid.SetValueRange({row, 1, row, 1}, c.texts[row - 1]);
        grid.SortRows(1, true);
        EXPECT_EQ(ColumnValues(grid, 1), c.sorted);
        grid.SortRows(1, false);
        QStringList descending = c.sorted;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(ColumnValues(grid, 1), descending);
    }
}

// A status list in column 1, a date in column 2 and a check box in column 3, each cell holding a
// stored value that differs from the text it shows.
class GridShownTextTest : public GridCoreTest
{
protected:
    static constexpr int kCheckControl = 402;

    void SetUp() override
    {
        GridCoreTest::SetUp();
        grid.RegisterControl(kCheckControl, GridControlKind::CheckBox);
        SGridStyle list;
        list.control = kListControl;
        list.choiceList = u"Complete\nOn-going\nOn-hold\n"_s;
        grid.SetColumnStyle(1, list);
        SGridStyle date;
        date.control = kDateControl;
        grid.SetColumnStyle(2, date);
        SGridStyle check;
        check.control = kCheckControl;
        grid.SetColumnStyle(3, check);
        grid.SetValueRange({3, 1, 3, 1}, u"1"_s); // On-going
        grid.SetValueRange({3, 2, 3, 2}, DayText(QDate(2024, 3, 1)));
        grid.SetValueRange({3, 3, 3, 3}, u"1"_s); // ticked
        grid.SetCurrentCell(1, 1);
    }

    static QString DayText(const QDate &date) { return QString::number(DayNumberOfDate(date)); }

    QPair<int, int> Current() const
    {
        int row = 0, col = 0;
        grid.GetCurrentCell(&row, &col);
        return {row, col};
    }
};

TEST_F(GridShownTextTest, FindMatchesTheTextACellShowsNotItsStoredValue)
{
    const QString shownDate = DateTextOfValue(DayText(QDate(2024, 3, 1)));
    const struct
    {
        QString text;
        bool wholeCell;
        std::optional<QPair<int, int>> found;
    } cases[] = {
        {u"going"_s, false, QPair<int, int>(3, 1)},
        {u"on-going"_s, true, QPair<int, int>(3, 1)},
        {u"2024"_s, false, QPair<int, int>(3, 2)},
        {shownDate, true, QPair<int, int>(3, 2)},
        {u"1"_s, true, std::nullopt}, // the list's index and the ticked box's value
        {DayText(QDate(2024, 3, 1)), false, std::nullopt}, // the date's day number
    };
    for (const auto &c : cases) {
        grid.SetCurrentCell(1, 1);
        EXPECT_EQ(grid.Find({c.text, false, c.wholeCell, true}), c.found.has_value()) << c.text.toStdString();
        if (c.found)
            EXPECT_EQ(Current(), *c.found) << c.text.toStdString();
        else
            EXPECT_EQ(Current(), qMakePair(1, 1)) << c.text.toStdString();
    }
    // Find Next goes on by the shown text too.
    grid.SetValueRange({5, 1, 5, 1}, u"2"_s); // On-hold
    grid.SetCurrentCell(1, 1);
    ASSERT_TRUE(grid.Find({u"on-"_s, false, false, true}));
    ASSERT_TRUE(grid.FindNext());
    EXPECT_EQ(Current(), qMakePair(5, 1));
}

TEST_F(GridShownTextTest, ReplaceWritesTheReplacedShownTextAsTheCellStoresIt)
{
    grid.SetCurrentCell(3, 1);
    owner.reports.clear();
    grid.Replace({u"going"_s, false, false, true}, u"hold"_s);
    EXPECT_EQ(grid.GetValue(3, 1), u"2"_s); // On-hold
    ASSERT_EQ(owner.reports.size(), 1);
    EXPECT_EQ(owner.reports[0].value.toInt(), 2);

    EXPECT_EQ(grid.ReplaceAll({u"2024"_s, false, false, true}, u"2025"_s), 1);
    EXPECT_EQ(grid.GetValue(3, 2), DayText(QDate(2025, 3, 1)));

    // A new text that names no entry or no date leaves the cell as it was.
    EXPECT_EQ(grid.ReplaceAll({u"hold"_s, false, false, true}, u"stopped"_s), 0);
    EXPECT_EQ(grid.GetValue(3, 1), u"2"_s);
    EXPECT_EQ(grid.ReplaceAll({u"2025"_s, false, false, true}, u"soon"_s), 0);
    EXPECT_EQ(grid.GetValue(3, 2), DayText(QDate(2025, 3, 1)));
    EXPECT_EQ(grid.GetValue(3, 3), u"1"_s);
}

TEST(GridKit, RegistersAClassOnce)
{
    GridKit::Initialize(1536);
    EXPECT_EQ(GridKit::RegisterGridClass(u"CQVGrid"_s), u"CQVGrid"_s);
    EXPECT_EQ(GridKit::RegisterGridClass(u"CQVGrid"_s), u"CQVGrid"_s);
    EXPECT_EQ(GridKit::GetRegisteredClassCount(), 1);
    EXPECT_EQ(GridKit::GetOptions(), 1536);
    GridKit::Shutdown();
    EXPECT_FALSE(GridKit::IsGridClassRegistered(u"CQVGrid"_s));
}

} // namespace

// Emptying a grid after a large fill gives its memory back, though a heading was set after the fill:
// the heading's text had come from the text pool's large blocks, which it alone then held.
TEST(GridCoreMemory, AnEmptiedGridGivesBackItsLargeFillEvenWithALaterHeading)
{
    const size_t before = GridBlocksMappedBytes();
    CGridCore grid;
    grid.SetColCount(1);
    constexpr int kRows = 70000; // more texts than the pool's small blocks hold
    grid.SetRowCount(kRows);
    for (int row = 1; row <= kRows; ++row)
        grid.SetValueRange(SGridRange::Cell(row, 1), QString::number(row));
    ASSERT_GT(GridBlocksMappedBytes(), before);
    grid.SetValueRange(SGridRange::Cell(0, 1), u"Heading"_s);

    ASSERT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(GridBlocksMappedBytes(), before);
    EXPECT_EQ(grid.GetValue(0, 1), u"Heading"_s);
    // The grid goes on as before: a fill again, the heading kept.
    grid.SetRowCount(2);
    grid.SetValueRange(SGridRange::Cell(2, 1), u"two"_s);
    EXPECT_EQ(grid.GetValue(2, 1), u"two"_s);
    EXPECT_EQ(grid.GetValue(0, 1), u"Heading"_s);
}
