/*
 * Gives the document one access point to its services. GetDocumentServices reads a slot that
 * starts out with g_unavailable, so callers get a reference and need no null test.
 */
#include "core/document/QuillestraDocServices.h"

#include "core/services/Prompt.h"
#include "core/services/ServiceSlot.h"
#include "core/services/StringTable.h"

namespace {

constexpr unsigned IDS_CONFIRM_FILE_UPDATE = 60303;

class CUnavailableDocumentServices final : public IDocumentServices
{
public:
    bool IsWordConnected() override { return false; }
    void SetCurrentRiskModel(CRiskModelBase *, bool, int) override { }
    void LoadActiveChecklist(int) override { }
    bool IsChecklistInLibrary(const QString &) override { return false; }
    // The empty answer means KeepActive with alwaysCheck true, so SyncChecklistOnOpen changes no
    // setting after it.
    SChecklistChoice AskChecklist(int, const QString &, const QString &) override { return {}; }
    bool ConfirmFileUpdate() override
    {
        return PromptMessage(IDS_CONFIRM_FILE_UPDATE, PromptButtons::MB_OKCANCEL | PromptButtons::MB_ICONQUESTION)
            == PromptButtons::IDOK;
    }
};

// Must outlive its use through g_slot, which is constant-initialized with a reference to it.
CUnavailableDocumentServices g_unavailable;
constinit CServiceSlot<IDocumentServices> g_slot(g_unavailable);

} // namespace

IDocumentServices &GetDocumentServices()
{
    return g_slot.Get();
}

IDocumentServices *InstallDocumentServices(IDocumentServices *services)
{
    return g_slot.Install(services);
}
