#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>

// The number of items a benchmark works on. "make bench" measures at the sizes each benchmark names; a
// run that only checks that every benchmark runs cleanly (the sanitizer build, see bench/run-once.sh)
// sets QUILL_BENCH_SIZE_LIMIT, and no generated input then has more items than that.
inline int BenchSize(int size)
{
    static const long limit = [] {
        const char *text = std::getenv("QUILL_BENCH_SIZE_LIMIT");
        if (!text || !*text)
            return -1L;
        char *end = nullptr;
        errno = 0;
        const long value = std::strtol(text, &end, 10);
        return errno == 0 && *end == '\0' && value >= 0 ? value : -1L;
    }();
    return limit < 0 ? size : int(std::min<long>(size, limit));
}
