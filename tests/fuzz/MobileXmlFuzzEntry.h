#pragma once

#include <cstddef>

// Reads data as a mobile project document: a document read is written back in a form that reads
// back to the same elements, and what it holds is imported into a new product analysis (no photos) and
// exported again, which must read back as a project. True when the data was a project.
bool FuzzMobileProject(const char *data, std::size_t size);
