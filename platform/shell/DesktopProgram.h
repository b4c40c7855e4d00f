#pragma once

#include <QString>

// Whether the desktop has a program to open a file with, as the desktop's opener would choose it.
enum class DesktopProgram
{
    Found, // an installed program opens the file's type
    None, // the desktop names no program for it, or one not installed: handing the file over would do nothing
    Unknown // the desktop could not be asked; the opener alone can tell
};

// Asks the xdg-mime that lies beside the xdg-open on PATH (the opener that local files are handed to)
// which application opens the file's type, and whether that application's program is installed. Unknown
// without such a pair, in a sandbox (where a portal lets the user choose), or when xdg-mime fails or gives
// no answer within a few seconds.
DesktopProgram FindDesktopProgram(const QString &path);
