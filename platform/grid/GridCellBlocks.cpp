#include "platform/grid/GridCellBlocks.h"

#include <algorithm>

std::unique_ptr<SGridStoredCell[]> CGridCellBlocks::NewBlock() const
{
    return std::make_unique<SGridStoredCell[]>(size_t(kBlockMask + 1) * size_t(m_width));
}

void CGridCellBlocks::SetWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_width)
        return;
    const int oldWidth = m_width;
    const int kept = std::min(oldWidth, width);
    m_width = width;
    for (auto &block : m_blocks) {
        std::unique_ptr<SGridStoredCell[]> wider = NewBlock();
        for (size_t slot = 0; slot <= kBlockMask; ++slot)
            std::copy_n(&block[slot * size_t(oldWidth)], kept, &wider[slot * size_t(width)]);
        block = std::move(wider);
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
        m_blocks.push_back(NewBlock());
    return slot;
}

void CGridCellBlocks::FreeSlot(quint32 slot)
{
    std::fill_n(Cells(slot), m_width, SGridStoredCell());
    m_free.push_back(slot);
}
