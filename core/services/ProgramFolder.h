#pragma once

#include <QString>

// The folder holding the program's own files (Reports, Help, Forms, Templates, Spelling, built-in
// library content): $QUILLESTRA_HOME when set, else share/quillestra beside the installed executable's
// bin folder, else the executable's own folder (the build tree).
QString GetProgramFolder();

// The program folder joined with a relative path.
QString GetProgramFile(const QString &relativePath);
