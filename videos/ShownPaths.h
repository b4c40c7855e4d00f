#pragma once

#include <QString>
#include <QStringList>

// The file paths that a text on the screen shows outside folder, each with the rest of its line: a
// help video may show the files of its tutorial's own home and nothing else (no build or scratch
// folder). A path runs to the end of its line. It starts with "/" at the start of the text or after
// a character that is no letter, digit, "/" or "<": the "/" of "Cause/Failure Mode", "1/2" or "</a>"
// starts none, while "file:///..." does.
QStringList PathsOutside(const QString &text, const QString &folder);
