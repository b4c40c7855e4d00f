#pragma once

// Checks every dialog of ours that is shown, and every page a dialog switches to, for two controls with
// one mnemonic, read-only fields that look editable and Tab steps against the layout: a failure of the
// running test names them.
void InstallConventionWatch();
