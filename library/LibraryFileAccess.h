#pragma once

#include <QtGlobal>

#include <limits>

class CProfileFile;
class QString;

// How the library reads and copies the files of a folder (its own, a backup, a shared library that
// anyone may write): only the folder's own regular files, never a link (it may point at any file the
// user can read), a FIFO or a device. Checklists and risk scoring systems are read up to a limit, and
// a file past it is neither read for a listing nor copied, so that a stray huge file costs no more
// than a look at its size.

// Far more than any checklist or risk scoring system holds.
constexpr qint64 MAX_LIBRARY_FILE_SIZE = 32 * 1024 * 1024;
// Pictures and the Resources folder's files are copied whatever their size.
constexpr qint64 NO_LIBRARY_FILE_LIMIT = std::numeric_limits<qint64>::max();

// Loads a checklist or risk scoring system for reading under these rules; a file refused is logged
// and loads as empty.
bool LoadLibraryFile(CProfileFile &file, const QString &path);

// Why an existing entry is never copied ("It is a symbolic link.", "It is larger than 32 MB."); empty
// for a regular file within the limit and for a missing one. A quick look for messages: the copy
// checks again as it opens and reads.
QString LibraryFileRefusal(const QString &path, qint64 limit);
