#include "library/ActiveChecklist.h"

#include <memory>

#include "library/DynamicChecklist.h"

namespace {

std::unique_ptr<CDynamicChecklist> g_active;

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
