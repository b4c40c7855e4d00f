#pragma once

#include <QString>

// Path text helpers. Paths inside the program are POSIX ("/" separates folders). The helpers that look
// at stored paths written on Windows (GetPathRoot, IsUncPath) also accept backslashes, so a drive
// ("C:\") or a network share ("\\server\share\") is recognised in either spelling.

// Appends "/" unless path already ends with one, then name. False (path unchanged) for an empty path.
bool AppendPathComponent(QString &path, const QString &name);

// Removes one final "/" or "\" ("C:\" becomes "C:"). A lone separator (the POSIX root) is kept: without it
// the path would name the current folder instead.
void RemoveTrailingSlash(QString &path);

// A network path: two backslashes in a row anywhere, or a path starting with "//" (the POSIX spelling
// of a converted "\\server\share").
bool IsUncPath(const QString &path);

// The root of path. A path beginning with two separators ("\\srv\share\dir", "//srv/share/dir") is
// rooted at its server and share, up to and including the separator after the share, or is its own
// root when none follows the share. Otherwise the root is the text up to and including the first
// separator ("C:\", "/"), or the whole text without one. Two separators further on are an empty
// folder name, as POSIX reads them, and do not start a share.
QString GetPathRoot(const QString &path);

// GetPathRoot of path is path itself, ignoring case.
bool IsPathRoot(const QString &path);

// folder and path name the same folder, or path lies below folder. The names are compared ignoring
// case, as the user's folders were named on a file system that ignores case; one trailing "/" on
// either side does not count.
bool IsSameOrSubFolder(const QString &folder, const QString &path);
