#include <cstddef>
#include <cstdint>

#include "tests/fuzz/AssessPasteFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzAssessmentPaste(reinterpret_cast<const char *>(data), size);
    return 0;
}
