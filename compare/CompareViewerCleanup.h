#pragma once

#include <functional>

// The program shows one comparison at a time. The window that shows it registers here how it is
// closed (its comparison stopped, its two text files deleted), so that the program's exit, which knows
// no windows, can close it.

// Replaces the registered cleanup; an empty function removes it.
void SetCompareViewerCleanup(std::function<void()> cleanup);

// Runs the registered cleanup once, if any.
void CleanupCompareViewer();
