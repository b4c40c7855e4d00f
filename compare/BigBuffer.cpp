#include "compare/BigBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;

std::size_t RoundUp(std::size_t bytes)
{
    return (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
}

} // namespace

void *AllocateBigBuffer(std::size_t bytes)
{
    const std::size_t size = RoundUp(bytes);
    if (size < bytes)
        throw std::bad_alloc();
    // Map one huge page more than needed and give back what lies outside the aligned part.
    void *mapped = mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HUGE_PAGE - 1) & ~std::uintptr_t(HUGE_PAGE - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + size + HUGE_PAGE - (aligned + size))
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    // Only advice: without huge pages the buffer works the same.
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

void FreeBigBuffer(void *buffer, std::size_t bytes)
{
    munmap(buffer, RoundUp(bytes));
}
