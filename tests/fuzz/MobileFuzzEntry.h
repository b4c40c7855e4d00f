#pragma once

#include <cstddef>

// Imports data as a mobile project package, as the File menu's command does, into a new document: the
// work folder goes, the analysis holds no text longer than its fields and no more photos than the
// package has entries, and closing the document leaves nothing behind. True when it was imported.
bool FuzzMobilePackage(const char *data, std::size_t size);
