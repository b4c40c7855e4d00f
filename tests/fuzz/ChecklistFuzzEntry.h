#pragma once

#include <cstddef>

// Writes data as the active checklist of a temporary library and loads it as the program does, with
// current and with legacy section names; walks every list, entry, sub-entry and attribute, saves
// every list and loads the file again: what was read must read back the same wherever the file can
// hold it, and a second save must write the same file. True when the file held at least one entry.
bool FuzzChecklistFile(const char *data, std::size_t size);
