#include <cstddef>
#include <cstdint>

#include "tests/fuzz/VersionFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzVersionRecords(reinterpret_cast<const char *>(data), size);
    return 0;
}
