#pragma once

// Asks the processor to fetch the cache line holding address into its caches soon. A walk over a
// large analysis or grid reads records and texts that lie scattered over the heap; asked for a few
// items ahead, they arrive while the items before are handled. address is never read and may point
// anywhere.
//
// A volatile statement, not the compiler's prefetch builtin: GCC counts a function that only
// prefetches as free of effects, and once inlining has split such a helper out of its caller, it
// drops the call and the prefetches with it.
inline void PrefetchLine(const void *address)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __asm__ volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(address)));
#else
    __builtin_prefetch(address);
#endif
}
