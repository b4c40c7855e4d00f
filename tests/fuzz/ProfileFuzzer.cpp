#include <cstddef>
#include <cstdint>

#include "tests/fuzz/ProfileFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzProfileFile(reinterpret_cast<const char *>(data), size);
    return 0;
}
