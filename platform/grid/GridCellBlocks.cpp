#include "platform/grid/GridCellBlocks.h"

#include <algorithm>

#include "platform/grid/GridBlockMemory.h"

CGridCellBlocks::Array CGridCellBlocks::NewArray(size_t block, size_t count)
{
    const size_t bytes = SlotsIn(block) * count * sizeof(quint32);
    return Array(static_cast<quint32 *>(AllocateGridBlock(bytes)), SFree{bytes});
}

void CGridCellBlocks::SetWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_width)
        return;
    const int oldWidth = m_width;
    const int kept = std::min(oldWidth, width);
    m_width = width;
    for (size_t index = 0; index < m_blocks.size(); ++index) {
        SBlock &block = m_blocks[index];
        Array wider = NewArray(index, size_t(width));
        for (size_t slot = 0; slot < SlotsIn(index); ++slot)
            std::copy_n(&block.texts[slot * size_t(oldWidth)], kept, &wider[slot * size_t(width)]);
        block.texts = std::move(wider);
        // Columns that go take their styles along; new columns have none.
        if (!block.styles.empty())
            block.styles.resize(size_t(width));
    }
}

quint32 CGridCellBlocks::NewSlot()
{
    quint32 slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = m_used++;
        if (BlockOf(slot) >= m_blocks.size())
            m_blocks.push_back({NewArray(m_blocks.size(), size_t(m_width)), {}});
    }
    if (slot >= kLargeFrom)
        ++m_largeInUse;
    return slot;
}

void CGridCellBlocks::FreeSlot(quint32 slot)
{
    SBlock &block = Block(slot);
    const size_t within = Within(slot);
    std::fill_n(&block.texts[within * size_t(m_width)], m_width, 0u);
    for (Array &styles : block.styles) {
        if (styles)
            styles[within] = 0;
    }
    m_free.push_back(slot);
    if (slot >= kLargeFrom && --m_largeInUse == 0)
        DropLargeBlocks();
}

void CGridCellBlocks::DropLargeBlocks()
{
    // A grid emptied of a large fill's rows gives its large blocks back, instead of holding that
    // memory for as long as it lives; what it keeps (the titles' row, a few rows) lies in the small
    // blocks.
    m_blocks.erase(m_blocks.begin() + kSmallBlocks, m_blocks.end());
    std::erase_if(m_free, [](quint32 slot) { return slot >= kLargeFrom; });
    m_free.shrink_to_fit();
    m_used = kLargeFrom;
}

void CGridCellBlocks::SetFirstStyle(quint32 slot, int col, quint32 style)
{
    SBlock &block = Block(slot);
    if (block.styles.empty())
        block.styles.resize(size_t(m_width));
    Array &styles = block.styles[size_t(col)];
    styles = NewArray(BlockOf(slot), 1);
    styles[Within(slot)] = style;
}
