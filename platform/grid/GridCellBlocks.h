#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/grid/GridBlockMemory.h"

// A stored cell is two ids, so that a large grid costs little memory: its text in the grid's text
// pool and its attributes in the grid's interned styles.
struct SGridStoredCell
{
    quint32 text = 0; // the text pool's id; 0 is the empty text
    quint32 style : 31 = 0; // index into the interned styles; 0 = no attributes of its own
    quint32 number : 1 = 0; // the value's type is GridValueType::Number
};

// The cells of a grid's rows, a row's cells side by side in a slot of large blocks: a row holds its
// slot's number rather than an allocation of its own, so that filling a large grid allocates once
// per block of rows, and a sort moves slot numbers, never cells. A row without cells has no slot.
// A cell's text id and its number flag share one word: pages write numbers in every row, and a
// flag of its own would cost every cell of the block a second word. Attributes are kept per column
// of a block, and a column of a block has none until a cell of it gets some: a page that styles one
// column pays for that column alone, and most cells hold a value alone.
// The first rows take small blocks; past them, the grid is large, and its blocks are large enough to
// be backed by huge pages (see GridBlockMemory.h).
class CGridCellBlocks
{
public:
    static constexpr quint32 kNoSlot = ~0u;
    // The number flag of a stored text word; the text pool's ids stay far below it.
    static constexpr quint32 kNumberBit = 1u << 31;
    // The text id of a stored text word.
    static quint32 TextOf(quint32 stored) { return stored & ~kNumberBit; }

    // Cells per slot (the grid's columns and its row-header column). A slot keeps its first cells
    // when the width changes; new cells are empty. Texts of cells that go are the caller's to release.
    void SetWidth(int width);
    int Width() const { return m_width; }

    // A slot of empty cells.
    quint32 NewSlot();
    // The slot is free for another row; the caller released its texts. The large blocks go with the
    // last slot in use in them.
    void FreeSlot(quint32 slot);

    SGridStoredCell Get(quint32 slot, int col) const
    {
        const SBlock &block = Block(slot);
        const size_t within = Within(slot);
        const quint32 stored = block.texts[within * size_t(m_width) + size_t(col)];
        const quint32 *styles = block.styles.empty() ? nullptr : block.styles[size_t(col)].get();
        return {TextOf(stored), styles ? styles[within] : 0u, stored >> 31};
    }
    void Set(quint32 slot, int col, const SGridStoredCell &cell)
    {
        Q_ASSERT(cell.text < kNumberBit);
        SBlock &block = Block(slot);
        const size_t within = Within(slot);
        block.texts[within * size_t(m_width) + size_t(col)] = cell.text | (cell.number ? kNumberBit : 0u);
        if (quint32 *styles = block.styles.empty() ? nullptr : block.styles[size_t(col)].get())
            styles[within] = cell.style;
        else if (cell.style != 0)
            SetFirstStyle(slot, col, cell.style);
    }
    // The stored text words of a slot's cells, Width() of them: TextOf gives a word's text id.
    const quint32 *Texts(quint32 slot) const { return &Block(slot).texts[Within(slot) * size_t(m_width)]; }
    // Moves the cells of every slot alike: calls rearrange on the first of each slot's text words and
    // on the first of each block's per-column attributes. Free slots are empty, so they may move too.
    template <typename Rearrange>
    void RearrangeColumns(Rearrange rearrange)
    {
        for (size_t index = 0; index < m_blocks.size(); ++index) {
            SBlock &block = m_blocks[index];
            const size_t used = std::min(SlotsIn(index), size_t(m_used) - FirstSlotOf(index));
            for (size_t within = 0; within < used; ++within)
                rearrange(&block.texts[within * size_t(m_width)]);
            if (!block.styles.empty())
                rearrange(block.styles.begin());
        }
    }

private:
    static constexpr int kSmallBits = 6;
    static constexpr int kSmallBlocks = 64;
    static constexpr quint32 kLargeFrom = quint32(kSmallBlocks) << kSmallBits; // the first slot in large blocks
    static constexpr int kLargeBits = 15;

    struct SFree
    {
        size_t bytes; // zero in an empty array
        void operator()(quint32 *array) const { FreeGridBlock(array, bytes); }
    };
    using Array = std::unique_ptr<quint32[], SFree>;
    struct SBlock
    {
        Array texts; // a slot's text words side by side
        // Per column, the style of each of the block's slots; none until a cell has one, and no
        // column at all until a cell of the block has one.
        std::vector<Array> styles;
    };

    static size_t BlockOf(quint32 slot)
    {
        return slot < kLargeFrom ? slot >> kSmallBits : kSmallBlocks + ((slot - kLargeFrom) >> kLargeBits);
    }
    static size_t SlotsIn(size_t block) { return size_t(1) << (block < kSmallBlocks ? kSmallBits : kLargeBits); }
    static size_t FirstSlotOf(size_t block)
    {
        return block < kSmallBlocks ? block << kSmallBits : kLargeFrom + ((block - kSmallBlocks) << kLargeBits);
    }
    // The slot's place in its block.
    static size_t Within(quint32 slot)
    {
        return slot < kLargeFrom ? slot & ((1u << kSmallBits) - 1) : (slot - kLargeFrom) & ((1u << kLargeBits) - 1);
    }
    SBlock &Block(quint32 slot) { return m_blocks[BlockOf(slot)]; }
    const SBlock &Block(quint32 slot) const { return m_blocks[BlockOf(slot)]; }
    // Zeroed words, count for each slot of a block.
    static Array NewArray(size_t block, size_t count);
    // Gives the slot's column its styles, the slot's this one.
    void SetFirstStyle(quint32 slot, int col, quint32 style);
    void DropLargeBlocks();

    std::vector<SBlock> m_blocks;
    int m_width = 1;
    quint32 m_used = 0; // slots handed out so far, freed ones included
    quint32 m_largeInUse = 0; // slots of the large blocks in use
    std::vector<quint32> m_free;
};
