#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

// Portable Executable files (Windows programs and libraries), read as data: nothing is loaded or run.

// Whether image starts like a Portable Executable: the 32-bit offset at 60 points at "PE\0\0".
bool IsPortableExecutable(QByteArrayView image);

// The bytes of the version resource (type 16, id 1, first language) of a Portable Executable;
// nothing when the file has none or any offset or size in the way points outside the file.
std::optional<QByteArray> FindPeVersionResource(QByteArrayView image);
