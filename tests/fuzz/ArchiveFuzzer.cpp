#include <cstddef>
#include <cstdint>

#include "tests/fuzz/ArchiveFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzArchiveReader(reinterpret_cast<const char *>(data), size);
    return 0;
}
