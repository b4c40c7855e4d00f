#pragma once

// Every change to the permanent content of the active checklist asks this first and stops on false.
// A read-only or locked checklist asks the user (IChecklistDialogs) whether to clear its security or
// to go on with a custom copy; false when the user cancelled or the copy could not be made (the user
// was told).
bool EnsureChecklistEditable();
// The same for another checklist object (one loaded from a file of the library): its custom copy
// becomes the active checklist only when the user asks for that.
class CDynamicChecklist;
bool EnsureChecklistEditable(CDynamicChecklist &checklist);
