#include "library/ActiveChecklist.h"

#include <memory>

#include "library/DynamicChecklist.h"

namespace {

// The active checklist is saved or given up by an explicit shutdown, which can ask the user. One still
// held when the process ends is given up: saving (or logging a failed save) from a static destructor
// would run after the toolkit's own globals are gone.
struct SActiveChecklist
{
    ~SActiveChecklist()
    {
        if (checklist)
            checklist->ClearChangeBit(-1);
    }

    std::unique_ptr<CDynamicChecklist> checklist;
};

SActiveChecklist g_holder;
std::unique_ptr<CDynamicChecklist> &g_active = g_holder.checklist;

} // namespace

CDynamicChecklist &GetActiveChecklist()
{
    if (!g_active) {
        g_active = std::make_unique<CDynamicChecklist>();
        InstallDynamicChecklist(g_active.get());
    }
    return *g_active;
}

bool ShutdownActiveChecklist(QString *reason)
{
    if (g_active && !g_active->Save(reason))
        return false;
    DiscardActiveChecklist();
    return true;
}

void DiscardActiveChecklist()
{
    if (!g_active)
        return;
    InstallDynamicChecklist(nullptr);
    g_active->ClearChangeBit(-1); // nothing left for the destructor to save
    g_active.reset();
}
