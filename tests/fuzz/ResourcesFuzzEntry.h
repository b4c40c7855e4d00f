#pragma once

#include <cstddef>

// Loads data as the Resources menu's "Resources.ini": the groups stay within what the file holds,
// every item's path resolves, and a save reads back with the same groups. True when the file held at
// least one group.
bool FuzzResourcesFile(const char *data, std::size_t size);
