/*
 * Hands each libFuzzer input to FuzzCodePageText, after the readers' warnings are turned off once
 * at start-up.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/CodePageFuzzEntry.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilenceReaderWarnings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzCodePageText(reinterpret_cast<const char *>(data), size);
    return 0;
}
