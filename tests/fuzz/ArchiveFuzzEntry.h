#pragma once

#include <cstddef>

// Reads data as an archive of records until it ends or fails; true when every byte was read.
// Archive and version exceptions are the expected outcome of bad input and end the read here;
// anything else (a crash, a sanitizer report, another exception) is a finding.
bool FuzzArchiveReader(const char *data, std::size_t size);
