#pragma once

#include <QString>
#include <QStringList>

// Which application the desktop would open a file with, chosen as the freedesktop.org rules choose it:
// the default and added applications of the "mimeapps.list" files, in their order of precedence, then
// any installed application whose desktop entry declares the type. Associations a list removes, and
// entries that are hidden or are not applications, do not count. Nothing is started or changed.

// Where the rules look: the folders that may hold "mimeapps.list", most important first, and the
// "applications" folders that hold desktop entries, most important first.
struct SDesktopFolders
{
    QStringList configFolders;
    QStringList applicationFolders;
};

// The folders of the user's session ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME and
// $XDG_DATA_DIRS with their defaults).
SDesktopFolders GetDesktopFolders();

// The desktop entry id ("org.example.Viewer.desktop") of the application for the type (or one of its
// aliases); empty when no application opens it.
QString FindProgramForType(const QString &mimeType, const SDesktopFolders &folders);

// The same for a file, typed by its name and content; empty when the desktop has nothing to open it
// with.
QString FindProgramForFile(const QString &path);

// Whether the desktop entry of that id, found in the folders as the rules find it, can start its
// application: an application that is not hidden, whose program (its TryExec, and the first word of its
// Exec) is installed, on PATH or at an absolute path. An entry stays the default for its types after its
// program has been removed, and an opener handed a file for it then shows nothing.
bool CanStartDesktopEntry(const QString &id, const SDesktopFolders &folders);
