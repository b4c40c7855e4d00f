/*
 * Drives paste, copy, cut, undo and redo on a small grid and checks both the stored values and
 * what the listener was told. A test selects a range or sets the current cell first, since Paste
 * takes only the text and finds its target from the selection. The text carries a flag that says
 * whether it is in the grid's own quoted format, as Copy returns it, or plain text from another
 * program. The listener gathers reports and refusals through a whole test, so tests clear its
 * lists or compare running totals between steps.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridCore.h"
#include "tests/platform/grid/GridTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The false flag marks the text as foreign, so tabs and line breaks split it into cells and quotes
// stay ordinary characters. Tests that need the grid's own format pass on what Copy returned or
// build the struct with true.
CGridCore::SClipboardText Plain(const QString &text)
{
    return {text, false};
}

class GridPaste : public testing::Test
{
protected:
    void SetUp() override
    {
        // Four data rows and three data columns. Row 0 and column 0 are headers, so data ranges in
        // the tests start at 1 and ColumnValues gives four strings.
        MakeEditGrid(grid, 4, 3);
        grid.SetListener(&owner);
    }

    CGridCore grid;
    CRecordingListener owner;
};

TEST_F(GridPaste, OneWordGoesIntoVisibleRowsAsOneUndoStep)
{
    // Row 2 lies hidden inside the selected rows 1 to 3, so the word reaches two cells and two
    // reports come, not three.
    grid.SetRowsHidden(2, 2, true);
    grid.SelectRange({1, 1, 3, 1});
    ASSERT_TRUE(grid.Paste(Plain(u"Saw"_s)));
    EXPECT_EQ(ColumnValues(grid, 1), (QStringList{u"Saw"_s, QString(), u"Saw"_s, QString()}));
    ASSERT_EQ(owner.reports.size(), 2);
    EXPECT_EQ(owner.reports[0].value.toString(), u"Saw"_s);
    // A pasted value travels in the report itself; after an undo the flag is set instead and the
    // report's value is invalid.
    EXPECT_FALSE(owner.reports[0].readFromCell);

    owner.reports.clear();
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(ColumnValues(grid, 1), QStringList(4, QString()));
    // One Undo emptied both cells and nothing is left to undo, so the paste was a single step and
    // hiding the row recorded none.
    EXPECT_FALSE(grid.CanUndo());
    // Restored cells are reported top to bottom for the owner to read from the cells.
    ASSERT_EQ(owner.reports.size(), 2);
    EXPECT_EQ(owner.reports[0].row, 1);
    EXPECT_EQ(owner.reports[1].row, 3);
    EXPECT_TRUE(owner.reports[0].readFromCell && owner.reports[1].readFromCell);
    EXPECT_FALSE(owner.reports[0].value.isValid());

    owner.reports.clear();
    // With echo suppressed the redo still has to write the cells; only the reports stay away.
    grid.SetSuppressEcho(true);
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(grid.GetValue(3, 1), u"Saw"_s);
    EXPECT_TRUE(owner.reports.isEmpty());
}

TEST_F(GridPaste, RefusedCellEndsItsRowOnly)
{
    SGridStyle readOnly;
    readOnly.readOnly = true;
    // The refused cell sits in the middle of the selected row 1: (1, 1) is written before it, (1,
    // 3) is skipped after it, and row 2 starts afresh. Paste still returns true because some cells
    // were written.
    grid.SetStyleRange({1, 2, 1, 2}, readOnly);
    grid.SelectRange({1, 1, 2, 3});
    ASSERT_TRUE(grid.Paste(Plain(u"x"_s)));
    EXPECT_EQ(grid.GetValue(1, 1), u"x"_s);
    EXPECT_EQ(grid.GetValue(1, 3), QString()); // after the refused cell in its row
    EXPECT_EQ(grid.GetValue(2, 3), u"x"_s);
}

TEST_F(GridPaste, TextWithSeparatorsIsABlockEvenIntoOneCell)
{
    grid.SetCurrentCell(1, 1);
    // The current cell gives only the top left corner, and the text's own shape of two by two
    // decides how far the block reaches. The closing line break ends the second row without
    // opening a third.
    ASSERT_TRUE(grid.Paste(Plain(u"a\tb\r\nc\td\r\n"_s)));
    EXPECT_EQ(grid.GetValue(1, 1), u"a"_s);
    EXPECT_EQ(grid.GetValue(1, 2), u"b"_s);
    EXPECT_EQ(grid.GetValue(2, 1), u"c"_s);
    EXPECT_EQ(grid.GetValue(2, 2), u"d"_s);
    EXPECT_EQ(grid.GetValue(3, 1), QString());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.GetValue(2, 2), QString());
}

TEST_F(GridPaste, BlockSkipsHiddenRowsAndNeverGrowsTheGrid)
{
    grid.SetRowsHidden(3, 3, true);
    grid.SetCurrentCell(2, 2);
    // From (2, 2) the "3" would need a column 4 and is dropped. Row 3 is hidden, so "4" moves on
    // to row 4, and "5" and "6" have no row left.
    ASSERT_TRUE(grid.Paste(Plain(u"1\t2\t3\n4\n5\n6"_s)));
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetColCount(), 3);
    EXPECT_EQ(grid.GetValue(2, 2), u"1"_s);
    EXPECT_EQ(grid.GetValue(2, 3), u"2"_s);
    EXPECT_EQ(grid.GetValue(3, 2), QString());
    EXPECT_EQ(grid.GetValue(4, 2), u"4"_s);
}

TEST_F(GridPaste, TargetStartingInTheHeaderBeginsAtTheFirstDataCell)
{
    // The selection starts in the header corner, so its data part is rows 1 and 2 of column 1, and
    // the single word fills both.
    grid.SelectRange({0, 0, 2, 1});
    ASSERT_TRUE(grid.Paste(Plain(u"v"_s)));
    EXPECT_EQ(grid.GetValue(0, 1), QString());
    EXPECT_EQ(grid.GetValue(1, 0), QString());
    EXPECT_EQ(ColumnValues(grid, 1), (QStringList{u"v"_s, u"v"_s, QString(), QString()}));
}

TEST_F(GridPaste, NoTextPastesNothing)
{
    grid.SetCurrentCell(1, 1);
    EXPECT_FALSE(grid.Paste(Plain(QString())));
    // Text ends at its first NUL, so a leading NUL leaves nothing to paste, just as the null
    // string does. Neither try may record an undo step or send a report.
    EXPECT_FALSE(grid.Paste(Plain(QString(QChar(0)) + u"after a NUL"_s)));
    EXPECT_FALSE(grid.CanUndo());
    EXPECT_TRUE(owner.reports.isEmpty());
}

TEST_F(GridPaste, MultiLineCellsCopyAndPasteWhole)
{
    grid.SetValueRange({1, 1, 1, 1}, u"line one\nline two"_s);
    grid.SetValueRange({1, 2, 1, 2}, u"say \"hi\"\tthere"_s);
    grid.SetValueRange({1, 3, 1, 3}, u"plain"_s);
    grid.SelectRange({1, 1, 1, 3});
    const std::optional<CGridCore::SClipboardText> copied = grid.Copy();
    ASSERT_TRUE(copied);
    // A cell holding a line break, a tab or a quote is wrapped in quotes with its inner quotes
    // doubled, while "plain" needs none. Without the wrapping, the break in the first cell would
    // read as a new row.
    EXPECT_EQ(copied->text, u"\"line one\nline two\"\t\"say \"\"hi\"\"\tthere\"\tplain"_s);
    EXPECT_EQ(grid.GetCopiedRange(), (SGridRange{1, 1, 1, 3}));

    grid.SetCurrentCell(3, 1);
    // Copy's result is passed on with its flag, so the quoting is undone and three cells land in
    // one row.
    ASSERT_TRUE(grid.Paste(*copied));
    EXPECT_EQ(grid.GetValue(3, 1), u"line one\nline two"_s);
    EXPECT_EQ(grid.GetValue(3, 2), u"say \"hi\"\tthere"_s);
    EXPECT_EQ(grid.GetValue(3, 3), u"plain"_s);
    EXPECT_EQ(grid.GetValue(4, 1), QString()); // the neighbour below is untouched

    // One copied cell is one value, even with a line break in it.
    grid.SelectRange({1, 1, 1, 1});
    const std::optional<CGridCore::SClipboardText> single = grid.Copy();
    grid.SelectRange({2, 3, 4, 3});
    ASSERT_TRUE(grid.Paste(*single));
    EXPECT_EQ(ColumnValues(grid, 3),
        (QStringList{u"plain"_s, u"line one\nline two"_s, u"line one\nline two"_s, u"line one\nline two"_s}));

    // The same text from another program is spread by its lines, quotes and all.
    grid.SetCurrentCell(2, 1);
    ASSERT_TRUE(grid.Paste(Plain(single->text)));
    EXPECT_EQ(grid.GetValue(2, 1), u"\"line one"_s);
    EXPECT_EQ(grid.GetValue(3, 1), u"line two\""_s);
}

TEST_F(GridPaste, CopiedBlocksPasteAsTheBlocksTheyWere)
{
    grid.SetValueRange({1, 1, 1, 1}, u"a"_s);
    grid.SetValueRange({1, 2, 4, 2}, u"x"_s);
    // One column whose last cell is empty, and one empty cell.
    grid.SelectRange({1, 1, 2, 1});
    const std::optional<CGridCore::SClipboardText> column = grid.Copy();
    ASSERT_TRUE(column);
    grid.SelectRange({1, 2, 4, 2});
    // The copied block, not the selection, sets the size: "a" and the empty cell go to rows 1 and
    // 2, and rows 3 and 4 of the selection keep their "x". The empty last cell must count as a
    // row, or the old "x" in row 2 would survive.
    ASSERT_TRUE(grid.Paste(*column));
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"a"_s, QString(), u"x"_s, u"x"_s}));

    grid.SelectRange({3, 1, 3, 1});
    const std::optional<CGridCore::SClipboardText> empty = grid.Copy();
    ASSERT_TRUE(empty);
    grid.SelectRange({3, 2, 4, 2});
    // A single copied empty cell is a value and clears each selected cell, whereas empty plain
    // text pastes nothing.
    ASSERT_TRUE(grid.Paste(*empty));
    EXPECT_EQ(ColumnValues(grid, 2), (QStringList{u"a"_s, QString(), QString(), QString()}));
}

TEST_F(GridPaste, ListAndDateCellsCopyTheTextTheyShow)
{
    SGridStyle status;
    status.control = kListControl;
    status.choiceList = u"Complete\nOn-going\nIn-process\nTBD\nAction Item\n"_s;
    grid.SetColumnStyle(2, status);
    SGridStyle date;
    date.control = kDateControl;
    grid.SetColumnStyle(3, date);
    // A list cell stores the position of its entry counted from 0, so 3 is shown as "TBD". A date
    // cell stores a day number, and 45352 is 1 March 2024.
    grid.SetValueRange({1, 2, 1, 2}, u"3"_s, GridValueType::Number);
    grid.SetValueRange({1, 3, 1, 3}, u"45352"_s, GridValueType::Number);
    grid.SelectRange({1, 2, 1, 3});
    const std::optional<CGridCore::SClipboardText> copied = grid.Copy();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text, u"TBD\t"_s + DateTextOfValue(u"45352"_s));
    // The order of day, month and year may vary, so this asks only for a full year at the end or
    // before a hyphen.
    EXPECT_TRUE(copied->text.endsWith(u"2024"_s) || copied->text.contains(u"2024-"_s));

    // Pasted back, by the grid or by another program, each names the same value.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        // Both targets are emptied before each round, so the second cannot pass on values left by
        // the first.
        grid.SetValueRange({2, 2, 2, 3}, QString());
        grid.SetCurrentCell(2, 2);
        ASSERT_TRUE(grid.Paste({copied->text, own}));
        EXPECT_EQ(grid.GetValue(2, 2), u"3"_s);
        EXPECT_EQ(grid.GetValue(2, 3), u"45352"_s);
    }
}

TEST_F(GridPaste, CopySkipsHeadersAndHiddenRows)
{
    grid.SetValueRange({0, 1, 0, 1}, u"Title"_s);
    grid.SetValueRange({1, 1, 3, 1}, u"v"_s);
    grid.SetValueRange({2, 1, 2, 1}, u"hidden"_s);
    grid.SetRowsHidden(2, 2, true);
    grid.SelectRange({0, 0, 3, 1});
    // The title row and the hidden row are left out; rows 1 and 3 are joined by a line break, with
    // none after the last.
    EXPECT_EQ(grid.Copy()->text, u"v\r\nv"_s);
}

TEST_F(GridPaste, MaxLengthLimitsPastingButNotStoredText)
{
    SGridStyle limited;
    limited.maxLength = 5;
    grid.SetColumnStyle(1, limited);
    // Writing by code is not held to the limit; only the paste below is cut to five characters.
    grid.SetValueRange({1, 1, 1, 1}, u"a stored text longer than five"_s);
    EXPECT_EQ(grid.GetValue(1, 1), u"a stored text longer than five"_s);
    grid.SetCurrentCell(2, 1);
    ASSERT_TRUE(grid.Paste(Plain(u"abcdefgh"_s)));
    EXPECT_EQ(grid.GetValue(2, 1), u"abcde"_s);
    EXPECT_EQ(owner.reports.last().value.toString(), u"abcde"_s);
    // The owner hears of the cut once a paste, with the limit, whatever the number of cells cut.
    ASSERT_EQ(owner.refusals.size(), 1);
    EXPECT_EQ(owner.refusals[0].reason, GridInputRefusal::TextCut);
    EXPECT_EQ(owner.refusals[0].limit, 5);
    EXPECT_EQ(owner.refusals[0].row, 2);
    grid.SelectRange({3, 1, 4, 1});
    // Both cells are cut, yet the count of refusals rises by just one.
    ASSERT_TRUE(grid.Paste(Plain(u"abcdefgh"_s)));
    EXPECT_EQ(owner.refusals.size(), 2);
    // Five characters fit the limit exactly, so nothing is cut and the count stays at 2.
    ASSERT_TRUE(grid.Paste(Plain(u"abcde"_s)));
    EXPECT_EQ(owner.refusals.size(), 2);
}

// Rows of another program's text keep what stored files can hold: the owner hears once, at the end of
// the paste, every character left out of any cell.
TEST_F(GridPaste, CharactersStoredFilesCannotHoldAreLeftOutAndNamedOnce)
{
    grid.SetCurrentCell(1, 1);
    ASSERT_TRUE(grid.Paste(Plain(u"Łódź\tcafé Α\r\nΑΒ\tok\r\n"_s)));
    EXPECT_EQ(grid.GetValue(1, 1), u"ód"_s);
    EXPECT_EQ(grid.GetValue(1, 2), u"café "_s);
    EXPECT_EQ(grid.GetValue(2, 1), QString());
    EXPECT_EQ(grid.GetValue(2, 2), u"ok"_s);
    ASSERT_EQ(owner.refusals.size(), 1);
    EXPECT_EQ(owner.refusals[0].reason, GridInputRefusal::OutsideCodePage);
    // Each character left out is named once, in order of first appearance: the Greek alpha is
    // dropped from two cells but listed a single time. A cell may lose its whole text, as (2, 1)
    // does, and the rest of the paste goes on.
    EXPECT_EQ(owner.refusals[0].characters, u"ŁźΑΒ"_s);
    EXPECT_EQ(std::pair(owner.refusals[0].row, owner.refusals[0].col), std::pair(1, 1));
    ASSERT_TRUE(grid.Paste(Plain(u"café"_s)));
    EXPECT_EQ(owner.refusals.size(), 1);
}

TEST_F(GridPaste, ClipboardTextPastTheLimitIsRefusedWhole)
{
    // A block of cells, the grid's own or another program's, as large as a paste takes: it is
    // pasted. One character more and nothing is, whatever the format; the owner hears why.
    const auto block = [](qsizetype size) {
        QString text = u"a\tb\r\nc\td\r\n"_s;
        text += QString(size - text.size(), u'x');
        return text;
    };
    for (const bool ownFormat : {false, true}) {
        SCOPED_TRACE(ownFormat ? "own format" : "plain text");
        owner.refusals.clear();
        grid.SetCurrentCell(1, 1);
        ASSERT_TRUE(grid.Paste({block(CGridCore::MAX_PASTE_TEXT), ownFormat}));
        EXPECT_EQ(grid.GetValue(1, 2), u"b"_s);
        EXPECT_TRUE(owner.refusals.isEmpty());
        // Undoing the accepted paste empties the cells and the undo history, so the checks below
        // see only what the refused paste does.
        ASSERT_TRUE(grid.Undo());

        const QStringList before = ColumnValues(grid, 1);
        owner.reports.clear();
        EXPECT_FALSE(grid.Paste({block(CGridCore::MAX_PASTE_TEXT + 1), ownFormat}));
        EXPECT_EQ(ColumnValues(grid, 1), before);
        EXPECT_TRUE(grid.GetValue(1, 2).isEmpty());
        EXPECT_TRUE(owner.reports.isEmpty());
        EXPECT_FALSE(grid.CanUndo());
        ASSERT_EQ(owner.refusals.size(), 1);
        EXPECT_EQ(owner.refusals[0].reason, GridInputRefusal::ClipboardTooLarge);
        EXPECT_EQ(owner.refusals[0].limit, CGridCore::MAX_PASTE_TEXT);
    }
}

TEST_F(GridPaste, TextThatIsNoDateLeavesADateCellAndSaysWhy)
{
    SGridStyle date;
    date.control = kDateControl;
    grid.SetColumnStyle(2, date);
    grid.SetValueRange({1, 2, 1, 2}, u"45352"_s, GridValueType::Number);
    grid.SetCurrentCell(1, 2);
    // 45000 would do as a stored day number, but pasted text has to be a written date. The cell
    // keeps its value and Paste returns false.
    EXPECT_FALSE(grid.Paste(Plain(u"45000"_s)));
    EXPECT_EQ(grid.GetValue(1, 2), u"45352"_s);
    EXPECT_TRUE(owner.reports.isEmpty());
    ASSERT_EQ(owner.refusals.size(), 1);
    EXPECT_EQ(owner.refusals[0].reason, GridInputRefusal::NotADate);
    ASSERT_TRUE(grid.Paste(Plain(u"2024-03-02"_s)));
    EXPECT_EQ(grid.GetValue(1, 2), u"45353"_s);
}

TEST_F(GridPaste, ListCellsTakeTheEntryTheTextNames)
{
    SGridStyle status;
    status.control = kListControl;
    status.choiceList = u"Complete\nOn-going\nIn-process\nTBD\nAction Item\n"_s;
    grid.SetColumnStyle(2, status);
    grid.SetCurrentCell(1, 2);
    ASSERT_TRUE(grid.Paste(Plain(u"on"_s)));
    EXPECT_EQ(grid.GetValue(1, 2), u"1"_s);
    EXPECT_EQ(owner.reports.last().value.toInt(), 1);
    ASSERT_TRUE(grid.Paste(Plain(u"Nothing like it"_s)));
    // Text that matches no entry does not fail the paste: the cell is cleared and the owner is
    // told -1.
    EXPECT_EQ(grid.GetValue(1, 2), QString());
    EXPECT_EQ(owner.reports.last().value.toInt(), -1);
}

TEST_F(GridPaste, HookConvertsForItsControl)
{
    // An action entry pasted into a list with actions clears the cell instead of running the action.
    grid.SetTextToValueHook(kEditControl, [](int, int, const SGridStyle &, const QString &text) {
        const QString stored = text == u"> Work with Photos..."_s ? QString() : text;
        return std::optional<CGridCore::SConversion>({stored, stored});
    });
    grid.SetCurrentCell(1, 1);
    ASSERT_TRUE(grid.Paste(Plain(u"> Work with Photos..."_s)));
    EXPECT_EQ(owner.reports.last().value.toString(), QString());
}

TEST_F(GridPaste, ReadOnlyCellsAreNeverPastedInto)
{
    SGridStyle readOnly;
    readOnly.readOnly = true;
    grid.SetColumnStyle(2, readOnly);
    SGridStyle staticText;
    staticText.control = GRID_CONTROL_STATIC;
    grid.SetColumnStyle(3, staticText);
    // Turning the protection off opens such cells to writes by code, but a paste still has to
    // refuse both the read-only style and the static control.
    grid.SetReadOnlyProtection(false);
    grid.SelectRange({1, 2, 4, 3});
    EXPECT_FALSE(grid.Paste(Plain(u"x"_s)));
    grid.SetCurrentCell(1, 1);
    // Writing (1, 1) is enough for true, although the refused cell beside it ends the row.
    EXPECT_TRUE(grid.Paste(Plain(u"a\tb\tc"_s)));
    EXPECT_EQ(grid.GetValue(1, 2), QString());
    EXPECT_EQ(grid.GetValue(1, 3), QString());
}

TEST_F(GridPaste, CutClearsEditableCellsAsOneStep)
{
    grid.SetValueRange({1, 1, 2, 1}, u"v"_s);
    grid.SelectRange({1, 1, 2, 1});
    // Cut returns the text of both cells and empties them together, so a single Undo brings both
    // back.
    const std::optional<CGridCore::SClipboardText> cut = grid.Cut();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, u"v\r\nv"_s);
    EXPECT_EQ(ColumnValues(grid, 1), QStringList(4, QString()));
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(ColumnValues(grid, 1), (QStringList{u"v"_s, u"v"_s, QString(), QString()}));
}

} // namespace
