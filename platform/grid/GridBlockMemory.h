#pragma once

#include <cstddef>

// Zeroed memory for a grid's blocks of cells and texts, given back with std::free. A block of 2 MiB
// or more is aligned for huge pages and asks for them: its first writes then cost the system a fault
// per 2 MiB instead of per 4 KiB, a large part of the cost of filling a large grid otherwise. Throws
// std::bad_alloc when there is no memory.
void *AllocateGridBlock(size_t bytes);
