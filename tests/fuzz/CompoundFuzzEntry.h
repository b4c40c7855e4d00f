#pragma once

#include <cstddef>

// Reads data as a compound file, walks every storage and stream, and reads the summary-information
// property set; the property-set reader also gets the raw bytes. A stream that was read must be as
// long as its element says. True when the bytes were a readable compound file.
bool FuzzCompoundFile(const char *data, std::size_t size);
