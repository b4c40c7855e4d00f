#include "platform/grid/GridCellBlocks.h"

#include <algorithm>

std::unique_ptr<quint32[]> CGridCellBlocks::NewArray() const
{
    return std::make_unique<quint32[]>(size_t(kBlockMask + 1) * size_t(m_width));
}

void CGridCellBlocks::SetWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_width)
        return;
    const int oldWidth = m_width;
    const int kept = std::min(oldWidth, width);
    m_width = width;
    auto widen = [this, oldWidth, kept, width](std::unique_ptr<quint32[]> &array) {
        if (!array)
            return;
        std::unique_ptr<quint32[]> wider = NewArray();
        for (size_t slot = 0; slot <= kBlockMask; ++slot)
            std::copy_n(&array[slot * size_t(oldWidth)], kept, &wider[slot * size_t(width)]);
        array = std::move(wider);
    };
    for (SBlock &block : m_blocks) {
        widen(block.texts);
        widen(block.attributes);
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
    if ((slot >> kBlockBits) >= m_blocks.size())
        m_blocks.push_back({NewArray(), nullptr});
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

SGridStoredCell CGridCellBlocks::Get(quint32 slot, int col) const
{
    const SBlock &block = Block(slot);
    const size_t at = Offset(slot) + size_t(col);
    const quint32 attributes = block.attributes ? block.attributes[at] : 0;
    return {block.texts[at], attributes >> 1, attributes & 1};
}

void CGridCellBlocks::Set(quint32 slot, int col, const SGridStoredCell &cell)
{
    SBlock &block = Block(slot);
    const size_t at = Offset(slot) + size_t(col);
    block.texts[at] = cell.text;
    const quint32 attributes = quint32(cell.style) << 1 | quint32(cell.number);
    if (!block.attributes && attributes == 0)
        return;
    if (!block.attributes)
        block.attributes = NewArray();
    block.attributes[at] = attributes;
}
