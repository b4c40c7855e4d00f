#pragma once

#include <functional>

// Library > Update the Library from the Network: reaches the network library, offers its version by
// how it compares with the one last copied, warns that files of the same names are overwritten, has
// the open analysis closed (closeDocument asks its own question; false when it is still open) and
// copies the network library into the library.
void UpdateLibraryFromNetwork(const std::function<bool()> &closeDocument);
