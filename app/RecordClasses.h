#pragma once

#include <span>

struct CRuntimeClass;

// Every class whose records an analysis file can hold. A class becomes known to the archive when its
// unit registers it at start-up, and the linker leaves out a unit of a static library that nothing
// names: the program names them all here, so that it can read every record that it writes.
std::span<const CRuntimeClass *const> GetRecordClasses();
