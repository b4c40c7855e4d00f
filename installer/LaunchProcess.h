#pragma once

#include <QString>

// Starts program, with no arguments, as a process of its own in workingFolder (the current folder
// when empty), without waiting for it. The path is handed over as it is, never through a shell, so
// spaces or ";" in it are just characters. Returns whether the process started.
bool LaunchProcess(const QString &program, const QString &workingFolder);
