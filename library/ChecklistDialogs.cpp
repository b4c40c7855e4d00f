#include "library/ChecklistDialogs.h"
#include "core/services/ServiceSlot.h"

namespace {

// No window can ask: the user has not agreed to anything.
class CCancelledChecklistDialogs final : public IChecklistDialogs
{
public:
    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int, const QString &, const QString &) override { return {}; }
};

CCancelledChecklistDialogs g_cancelled;
constinit CServiceSlot<IChecklistDialogs> g_slot(g_cancelled);

} // namespace

IChecklistDialogs &GetChecklistDialogs()
{
    return g_slot.Get();
}

IChecklistDialogs *InstallChecklistDialogs(IChecklistDialogs *dialogs)
{
    return g_slot.Install(dialogs);
}
