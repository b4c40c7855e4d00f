#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/grid/GridBlockMemory.h"
#include "platform/grid/GridCellBlocks.h"

namespace {

// Slots in the first small block, a later small one, and the first two large blocks.
std::vector<quint32> SlotsAcrossBlocks(CGridCellBlocks &cells)
{
    std::vector<quint32> slots;
    for (quint32 k = 0; k < 4096 + 32768 + 3; ++k)
        slots.push_back(cells.NewSlot());
    return {slots[0], slots[65], slots[4096], slots[4096 + 32768 + 1]};
}

void ExpectCell(const CGridCellBlocks &cells, quint32 slot, int col, quint32 text, quint32 style, bool number)
{
    SCOPED_TRACE(testing::Message() << "slot " << slot << " col " << col);
    const SGridStoredCell cell = cells.Get(slot, col);
    EXPECT_EQ(cell.text, text);
    EXPECT_EQ(quint32(cell.style), style);
    EXPECT_EQ(bool(cell.number), number);
    EXPECT_EQ(CGridCellBlocks::TextOf(cells.Texts(slot)[col]), text);
}

// A number-typed cell whose text is empty still stores its flag, and its text id stays empty. A
// wide grid's large blocks are mapped on their own rather than taken from the heap: they too must
// come empty.
TEST(GridCellBlocks, KeepsTextsNumbersAndOneStyledColumnApart)
{
    for (const int width : {5, 28}) {
        SCOPED_TRACE(width);
        CGridCellBlocks cells;
        cells.SetWidth(width);
        for (const quint32 slot : SlotsAcrossBlocks(cells)) {
            for (int col = 0; col < width; ++col)
                ExpectCell(cells, slot, col, 0, 0, false);
            cells.Set(slot, 1, {7, 0, 1});
            cells.Set(slot, 2, {0, 0, 1});
            cells.Set(slot, 3, {9, 0, 0});
            cells.Set(slot, 3, {9, 4, 0});
            cells.Set(slot, 4, {0x7fffffff, 0, 0}); // the largest text id
            ExpectCell(cells, slot, 1, 7, 0, true);
            ExpectCell(cells, slot, 2, 0, 0, true);
            ExpectCell(cells, slot, 3, 9, 4, false);
            ExpectCell(cells, slot, 4, 0x7fffffff, 0, false);
            ExpectCell(cells, slot + 1, 3, 0, 0, false); // the next slot of a styled column
        }
    }
}

// The memory figures of a large grid count its large blocks, which the heap's figures leave out.
// They are given back when the grid goes, and when their last slot in use does: a grid emptied of a
// large analysis's rows, its titles' row kept, holds none of them.
TEST(GridCellBlocks, LargeBlocksAreCountedWhileHeld)
{
    const size_t before = GridBlocksMappedBytes();
    {
        CGridCellBlocks cells;
        cells.SetWidth(28);
        const std::vector<quint32> slots = SlotsAcrossBlocks(cells); // two large blocks of 32768 slots of 28 cells
        EXPECT_EQ(GridBlocksMappedBytes() - before, 2 * size_t(4 << 20));
        for (quint32 slot = 0; slot <= slots.back() + 1; ++slot) {
            cells.Set(slot, 5, {slot + 1, 2, 0});
            if (slot != slots[0] && slot != slots[2])
                cells.FreeSlot(slot);
        }
        EXPECT_EQ(GridBlocksMappedBytes() - before, 2 * size_t(4 << 20)); // a slot still in use in them
        cells.FreeSlot(slots[2]);
        EXPECT_EQ(GridBlocksMappedBytes(), before);
        ExpectCell(cells, slots[0], 5, slots[0] + 1, 2, false);
        // The slots given out again come empty, and the large blocks with them.
        std::vector<quint32> again;
        for (int k = 0; k < 4096 + 32768 + 2; ++k)
            again.push_back(cells.NewSlot());
        EXPECT_EQ(GridBlocksMappedBytes() - before, 2 * size_t(4 << 20));
        for (const quint32 slot : again) {
            ASSERT_NE(slot, slots[0]);
            ExpectCell(cells, slot, 5, 0, 0, false);
        }
        ExpectCell(cells, slots[0], 5, slots[0] + 1, 2, false);
    }
    EXPECT_EQ(GridBlocksMappedBytes(), before);
}

TEST(GridCellBlocks, WidthChangesKeepEachColumnsStylesAndDropThoseThatGo)
{
    CGridCellBlocks cells;
    cells.SetWidth(4);
    const std::vector<quint32> slots = SlotsAcrossBlocks(cells);
    for (const quint32 slot : slots) {
        cells.Set(slot, 1, {5, 2, 1});
        cells.Set(slot, 3, {6, 3, 0});
    }
    cells.SetWidth(6);
    for (const quint32 slot : slots) {
        ExpectCell(cells, slot, 1, 5, 2, true);
        ExpectCell(cells, slot, 3, 6, 3, false);
        ExpectCell(cells, slot, 5, 0, 0, false);
    }
    // Column 3 goes, then comes back empty: no style of the old column may show again.
    cells.SetWidth(3);
    cells.SetWidth(5);
    for (const quint32 slot : slots) {
        ExpectCell(cells, slot, 1, 5, 2, true);
        ExpectCell(cells, slot, 3, 0, 0, false);
        cells.Set(slot, 4, {8, 1, 0});
        ExpectCell(cells, slot, 4, 8, 1, false);
    }
}

TEST(GridCellBlocks, FreedSlotComesBackEmpty)
{
    CGridCellBlocks cells;
    cells.SetWidth(3);
    for (const quint32 slot : SlotsAcrossBlocks(cells)) {
        cells.Set(slot, 0, {3, 0, 1});
        cells.Set(slot, 2, {4, 5, 1});
        cells.FreeSlot(slot);
        ASSERT_EQ(cells.NewSlot(), slot);
        for (int col = 0; col < 3; ++col)
            ExpectCell(cells, slot, col, 0, 0, false);
    }
}

// A column move moves every slot's texts, numbers and styles alike, whether or not a slot's own
// cells have styles.
TEST(GridCellBlocks, ColumnsRearrangeWithTheirNumbersAndStyles)
{
    CGridCellBlocks cells;
    cells.SetWidth(4);
    const std::vector<quint32> slots = SlotsAcrossBlocks(cells);
    for (const quint32 slot : slots) {
        cells.Set(slot, 1, {1, 0, 1});
        cells.Set(slot, 2, {2, 6, 0});
        cells.Set(slot + 1, 3, {3, 0, 1});
    }
    cells.RearrangeColumns([](auto items) { std::rotate(items + 1, items + 2, items + 4); });
    for (const quint32 slot : slots) {
        ExpectCell(cells, slot, 1, 2, 6, false);
        ExpectCell(cells, slot, 2, 0, 0, false);
        ExpectCell(cells, slot, 3, 1, 0, true);
        ExpectCell(cells, slot + 1, 1, 0, 0, false);
        ExpectCell(cells, slot + 1, 2, 3, 0, true);
    }
}

} // namespace
