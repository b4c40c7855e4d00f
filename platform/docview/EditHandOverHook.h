#pragma once

#include <functional>

// The windows' way to have every open editor hand its typed text over to the records, as leaving the
// editor does. The document runs it before it asks whether to save, saves or is closed, so that an
// editor's text counts as a change and is stored. Until the windows install one, there is nothing to
// hand over.
using EditHandOver = std::function<void()>;

// Installs handOver (empty: none) and returns the one it replaces.
EditHandOver InstallEditHandOver(EditHandOver handOver);

// Runs the installed hand-over.
void HandOverEdits();
