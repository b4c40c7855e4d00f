#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <vector>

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
// A block keeps its cells' texts apart from their attributes, and has no attributes at all until a
// cell of it gets some: most cells hold a value alone, and their attributes would double the memory.
// The first rows take small blocks; past them, the grid is large, and its blocks are large enough to
// be backed by huge pages (see GridBlockMemory.h).
class CGridCellBlocks
{
public:
    static constexpr quint32 kNoSlot = ~0u;

    // Cells per slot (the grid's columns and its row-header column). A slot keeps its first cells
    // when the width changes; new cells are empty. Texts of cells that go are the caller's to release.
    void SetWidth(int width);
    int Width() const { return m_width; }

    // A slot of empty cells.
    quint32 NewSlot();
    // The slot is free for another row; the caller released its texts.
    void FreeSlot(quint32 slot);

    SGridStoredCell Get(quint32 slot, int col) const
    {
        const SBlock &block = Block(slot);
        const size_t at = Offset(slot) + size_t(col);
        const quint32 attributes = block.attributes ? block.attributes[at] : 0;
        return {block.texts[at], attributes >> 1, attributes & 1};
    }
    void Set(quint32 slot, int col, const SGridStoredCell &cell)
    {
        SBlock &block = Block(slot);
        const size_t at = Offset(slot) + size_t(col);
        block.texts[at] = cell.text;
        const quint32 attributes = quint32(cell.style) << 1 | quint32(cell.number);
        if (block.attributes)
            block.attributes[at] = attributes;
        else if (attributes != 0)
            SetFirstAttributes(slot, at, attributes);
    }
    // The text ids of a slot's cells, Width() of them.
    const quint32 *Texts(quint32 slot) const { return &Block(slot).texts[Offset(slot)]; }
    // Calls rearrange on the first of the slot's text ids, then on the first of its attributes.
    template <typename Rearrange>
    void RearrangeSlot(quint32 slot, Rearrange rearrange)
    {
        SBlock &block = Block(slot);
        rearrange(&block.texts[Offset(slot)]);
        if (block.attributes)
            rearrange(&block.attributes[Offset(slot)]);
    }

private:
    static constexpr int kSmallBits = 6;
    static constexpr int kSmallBlocks = 64;
    static constexpr quint32 kLargeFrom = quint32(kSmallBlocks) << kSmallBits; // the first slot in large blocks
    static constexpr int kLargeBits = 15;

    struct SFree
    {
        void operator()(quint32 *array) const { std::free(array); }
    };
    using Array = std::unique_ptr<quint32[], SFree>;
    struct SBlock
    {
        Array texts;
        Array attributes; // style << 1 | number; none until a cell has some
    };

    static size_t BlockOf(quint32 slot)
    {
        return slot < kLargeFrom ? slot >> kSmallBits : kSmallBlocks + ((slot - kLargeFrom) >> kLargeBits);
    }
    static size_t SlotsIn(size_t block) { return size_t(1) << (block < kSmallBlocks ? kSmallBits : kLargeBits); }
    SBlock &Block(quint32 slot) { return m_blocks[BlockOf(slot)]; }
    const SBlock &Block(quint32 slot) const { return m_blocks[BlockOf(slot)]; }
    size_t Offset(quint32 slot) const
    {
        const quint32 within =
            slot < kLargeFrom ? slot & ((1u << kSmallBits) - 1) : (slot - kLargeFrom) & ((1u << kLargeBits) - 1);
        return size_t(within) * size_t(m_width);
    }
    // Zeroed cells for the slots of a block.
    Array NewArray(size_t block) const;
    // Gives the slot's block its attributes, the cell at at these.
    void SetFirstAttributes(quint32 slot, size_t at, quint32 attributes);

    std::vector<SBlock> m_blocks;
    int m_width = 1;
    quint32 m_used = 0; // slots handed out so far, freed ones included
    std::vector<quint32> m_free;
};
