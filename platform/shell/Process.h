#pragma once

#include <QString>
#include <QStringList>

// Starting other programs. A program gets its arguments as a list, exactly as given: no shell and no
// command line ever stands between them, so spaces, quotes or ";" in a path are just characters.

// Starts program with arguments as a process of its own (its standard input is the null device; it
// outlives this program). With wait, returns once it has ended or after at most 30 seconds, when it
// is left running. Returns whether it was started. show is kept for the callers: a program decides
// its own windows here, and the caller shows the wait cursor while it waits. The program runs in
// workingFolder unless that is empty.
bool RunProcess(const QString &program,
    const QStringList &arguments,
    bool wait,
    bool show,
    const QString &workingFolder = QString());
