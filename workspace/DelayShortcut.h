#pragma once

class CDynamicChecklist;
class CQVInfo;

// A Delay sub-process is usually not worked at by particular users: when one is ticked, it receives a
// user "All Users" with a task "Common Tasks" and the hazard "waiting / delay" of the category
// "wastes (Lean)", so that its waiting time is assessed at once. The category and the hazard join the
// checklist for this analysis only, and only when the checklist lacks them; the user and the task stay
// out of the checklist.

enum class EDelayShortcut
{
    NotAdded, // not a Delay sub-process, or the shortcut is switched off (setting "DelayAutoAdd")
    Added,
    AddedWithNotice, // added, and the notice explaining it is wanted (setting "DelayInfoAlert")
};

// Adds the shortcut under a newly ticked sub-process of the given type.
EDelayShortcut AddDelayShortcut(CQVInfo &subProcess, int type, CDynamicChecklist &checklist);
// The user cleared the notice's always-show box.
void SwitchOffDelayNotice();
