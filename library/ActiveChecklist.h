#pragma once

#include <QString>

class CDynamicChecklist;

// The process-wide active checklist. It is created empty on first use and installed as the checklist
// the analysis items reach through GetDynamicChecklist(). Its pending changes are written by an
// explicit shutdown at exit, never by a static destructor, so that a failed save can still be reported.
CDynamicChecklist &GetActiveChecklist();

// Saves pending changes, then uninstalls and destroys the object. When the save fails the object stays
// as it was and the reason is returned: the caller tells the user and may retry, or discard.
bool ShutdownActiveChecklist(QString *reason = nullptr);
// Uninstalls and destroys the object without saving.
void DiscardActiveChecklist();
