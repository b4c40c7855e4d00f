#pragma once

#include <cstddef>
#include <vector>

// A list that grows by whole blocks of BLOCK elements: an element never moves once added, and a long
// list costs one allocation per block instead of a copy of everything each time it outgrows itself.
template <typename T, size_t BLOCK>
class CBlockList
{
public:
    void Append(const T &value)
    {
        if (m_size % BLOCK == 0)
            m_blocks.emplace_back().reserve(BLOCK);
        m_blocks.back().push_back(value);
        ++m_size;
    }
    const T &operator[](size_t index) const { return m_blocks[index / BLOCK][index % BLOCK]; }
    size_t Size() const { return m_size; }
    void Clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

private:
    std::vector<std::vector<T>> m_blocks;
    size_t m_size = 0;
};
