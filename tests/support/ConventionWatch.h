#pragma once

// Checks every dialog of ours that is shown, and every page a dialog switches to, for read-only fields
// that look editable and for Tab steps against the layout: a failure of the running test names them.
void InstallConventionWatch();
