#pragma once

#include <cstddef>

// Loads data as an INI file, reads every section and key, edits a few keys and saves; the saved file
// must read back with the edits made and every other value as it was, and so must the file once a
// section is replaced by its own lines. True when the file held at least one key.
bool FuzzProfileFile(const char *data, std::size_t size);
