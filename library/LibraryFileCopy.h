#pragma once

#include <QString>

#include "library/LibraryFileAccess.h"

// Copies one library file over another, as the library's transfers do. The target is written as a new
// file next to it and renamed over it, so a failed copy (a full disk, a vanished source) leaves an
// existing target as it was, and a link in the target's place is replaced, never written through. A
// source that the library does not read (a link, a FIFO, a device, a file larger than limit) is
// refused without being read. Copying a file onto itself is refused: the rename would otherwise
// replace the file with what had been read of it. False with the system's reason in *error.
bool CopyLibraryFile(
    const QString &source, const QString &target, QString *error, qint64 limit = MAX_LIBRARY_FILE_SIZE);

// Makes folder and its missing parents; false with the system's reason.
bool MakeLibraryFolder(const QString &folder, QString *error);

// Gives an existing file back its owner's write permission (the "read-only attribute" of the library's
// files); nothing for a missing file, nor for a link or anything else that is not a regular file.
void ClearReadOnlyAttribute(const QString &path);
