#pragma once

#include <QString>

// Settles which dynamic checklist an opened analysis works with. analysisChecklist is the checklist
// the analysis was last saved with (empty for files from before checklist names were stored). Asks
// through the document's checklist dialogs, only while checking is on (setting 30), and records the
// choice in setting 103: persistently to change the active checklist, in memory to use one for this
// analysis only. Runs only with a visible main window; the caller checks that.
void SyncChecklistOnOpen(const QString &analysisChecklist, bool riskModelLoaded);
