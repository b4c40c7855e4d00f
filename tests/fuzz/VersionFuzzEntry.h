#pragma once

#include <cstddef>

// Reads data as a program file's version record: the Portable Executable and ELF readers and the
// version resource parser over the bytes, then CFileVersionInfo over them as a file with its
// lookups. True when a version record was found.
bool FuzzVersionRecords(const char *data, std::size_t size);
