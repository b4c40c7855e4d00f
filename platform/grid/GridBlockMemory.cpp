#include "platform/grid/GridBlockMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

std::atomic<size_t> g_mappedBytes{0};

size_t MappedSize(size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void *AllocateGridBlock(size_t bytes)
{
    if (bytes < kHugePage) {
        void *block = std::calloc(bytes, 1);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    // A fresh mapping comes zeroed, so the block is written once, by its first use, and only the
    // pages used are ever touched. It is mapped with a huge page to spare, so that it can start at
    // a 2 MiB boundary, and the rest is given back.
    const size_t size = MappedSize(bytes);
    void *mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    void *block = reinterpret_cast<void *>(aligned);
    // Only a hint: without huge pages the block is as good, only slower to fill.
    madvise(block, size, MADV_HUGEPAGE);
    g_mappedBytes += size;
    return block;
}

void FreeGridBlock(void *block, size_t bytes)
{
    if (!block)
        return;
    if (bytes < kHugePage)
        std::free(block);
    else if (const size_t size = MappedSize(bytes); munmap(block, size) == 0)
        g_mappedBytes -= size;
}

size_t GridBlocksMappedBytes()
{
    return g_mappedBytes;
}
