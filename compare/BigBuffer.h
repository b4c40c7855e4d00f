#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// The arrays of a comparison of large files (lines, their texts, hash tables, rows) run to tens of
// megabytes each and are touched once from end to end. Fresh memory arrives one 4 KiB page fault at a
// time, which can cost more than the comparison itself; arrays of 2 MiB or more are therefore mapped
// on their own, aligned so that the kernel can back them with huge pages, and unmapped when freed.

void *AllocateBigBuffer(std::size_t bytes); // throws std::bad_alloc
void FreeBigBuffer(void *buffer, std::size_t bytes);
constexpr std::size_t BIG_BUFFER_MINIMUM = std::size_t(2) << 20;

template <typename T>
class CBigAllocator
{
public:
    using value_type = T;

    CBigAllocator() = default;
    template <typename U>
    CBigAllocator(const CBigAllocator<U> &)
    {
    }

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        if (n * sizeof(T) < BIG_BUFFER_MINIMUM)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(AllocateBigBuffer(n * sizeof(T)));
    }

    void deallocate(T *p, std::size_t n)
    {
        if (n * sizeof(T) < BIG_BUFFER_MINIMUM)
            std::allocator<T>().deallocate(p, n);
        else
            FreeBigBuffer(p, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const CBigAllocator<U> &) const
    {
        return true;
    }
};

template <typename T>
using BigVector = std::vector<T, CBigAllocator<T>>;
