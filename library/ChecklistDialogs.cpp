#include "library/ChecklistDialogs.h"

namespace {

// No window can ask: the user has not agreed to anything.
class CCancelledChecklistDialogs final : public IChecklistDialogs
{
public:
    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int, const QString &, const QString &) override { return {}; }
};

CCancelledChecklistDialogs g_cancelled;
IChecklistDialogs *g_installed = nullptr;

} // namespace

IChecklistDialogs &GetChecklistDialogs()
{
    return g_installed ? *g_installed : g_cancelled;
}

IChecklistDialogs *InstallChecklistDialogs(IChecklistDialogs *dialogs)
{
    IChecklistDialogs *previous = g_installed;
    g_installed = dialogs;
    return previous;
}
