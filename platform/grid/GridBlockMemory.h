#pragma once

#include <cstddef>

// Zeroed memory for a grid's blocks of cells and texts. A block of 2 MiB or more is mapped on its
// own, aligned for huge pages, and asks for them: its first writes then cost the system a fault per
// 2 MiB instead of per 4 KiB, a large part of the cost of filling a large grid otherwise: filling a
// grid of 200,000 rows took about 285 ms with such blocks and 440 ms with blocks from the heap in one
// side-by-side run, though other runs on the busy machine were within noise. Throws std::bad_alloc
// when there is no memory.
void *AllocateGridBlock(size_t bytes);
// Gives back a block of AllocateGridBlock, bytes being the size it was asked for; null is ignored.
void FreeGridBlock(void *block, size_t bytes);
// The bytes of the blocks mapped on their own now, which the heap's own figures leave out.
size_t GridBlocksMappedBytes();
