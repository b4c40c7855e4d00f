#include "platform/grid/GridBlockMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

} // namespace

void *AllocateGridBlock(size_t bytes)
{
    if (bytes < kHugePage) {
        void *block = std::calloc(bytes, 1);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *block = std::aligned_alloc(kHugePage, rounded);
    if (!block)
        throw std::bad_alloc();
    // Only a hint: without huge pages the block is as good, only slower to fill.
    madvise(block, rounded, MADV_HUGEPAGE);
    std::memset(block, 0, bytes);
    return block;
}
