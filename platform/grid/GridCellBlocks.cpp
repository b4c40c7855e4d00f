#include "platform/grid/GridCellBlocks.h"

#include <algorithm>

#include "platform/grid/GridBlockMemory.h"

CGridCellBlocks::Array CGridCellBlocks::NewArray(size_t block) const
{
    return Array(static_cast<quint32 *>(AllocateGridBlock(SlotsIn(block) * size_t(m_width) * sizeof(quint32))));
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
        auto widen = [this, index, oldWidth, kept, width](Array &array) {
            if (!array)
                return;
            Array wider = NewArray(index);
            for (size_t slot = 0; slot < SlotsIn(index); ++slot)
                std::copy_n(&array[slot * size_t(oldWidth)], kept, &wider[slot * size_t(width)]);
            array = std::move(wider);
        };
        widen(m_blocks[index].texts);
        widen(m_blocks[index].attributes);
    }
}

quint32 CGridCellBlocks::NewSlot()
{
    if (!m_free.empty()) {
        const quint32 slot = m_free.back();
        m_free.pop_back();
        return slot;
    }
    const quint32 slot = m_used++;
    if (BlockOf(slot) >= m_blocks.size())
        m_blocks.push_back({NewArray(m_blocks.size()), nullptr});
    return slot;
}

void CGridCellBlocks::FreeSlot(quint32 slot)
{
    SBlock &block = Block(slot);
    std::fill_n(&block.texts[Offset(slot)], m_width, 0u);
    if (block.attributes)
        std::fill_n(&block.attributes[Offset(slot)], m_width, 0u);
    m_free.push_back(slot);
}

void CGridCellBlocks::SetFirstAttributes(quint32 slot, size_t at, quint32 attributes)
{
    SBlock &block = Block(slot);
    block.attributes = NewArray(BlockOf(slot));
    block.attributes[at] = attributes;
}
