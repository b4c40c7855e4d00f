#pragma once

#include <cstddef>

// Reads data as each INI file of the library that no other target reads: "LibConfig.dat" (the
// installation's shared-library settings, read and then written), a shared library's "qvslib.cfg" as a
// request reads it, and the installed library's "IndustryCfg.ini". True when one of them found its
// content: a [Shared Library] setting, a valid shared library configuration, or an industry.
bool FuzzLibraryConfigFiles(const char *data, std::size_t size);
