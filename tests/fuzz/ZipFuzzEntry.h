#pragma once

#include <cstddef>

// Opens data as a zip archive and extracts every entry, then one by name, into a fresh folder; no
// file may land anywhere else, nor in a sub-folder of it. True when at least one entry was extracted.
bool FuzzZipArchive(const char *data, std::size_t size);
