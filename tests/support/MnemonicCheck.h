#pragma once

#include "scenes/WindowConventions.h"

// Checks every dialog of ours that is shown, and every page a dialog switches to, for shared mnemonics:
// a failure of the running test names them.
void InstallMnemonicWatch();
