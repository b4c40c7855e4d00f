/*
 * Passes each libFuzzer input to FuzzStoredPassword and ignores whether it was accepted.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/PasswordFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzStoredPassword(reinterpret_cast<const char *>(data), size);
    return 0;
}
