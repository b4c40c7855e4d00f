#include "riskscoring/ui/RiskLibraryTransfers.h"

#include "core/services/Prompt.h"
#include "riskscoring/ui/RiskScoringUiStrings.h"

namespace {

class CUnavailableTransfers final : public IRiskLibraryTransfers
{
public:
    bool Run(QWidget *, int, const QString &) override
    {
        PromptMessage(IDS_RSS_TRANSFER_NOT_AVAILABLE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return false;
    }
};

IRiskLibraryTransfers *g_transfers = nullptr;

} // namespace

IRiskLibraryTransfers &GetRiskLibraryTransfers()
{
    static CUnavailableTransfers standIn;
    return g_transfers ? *g_transfers : standIn;
}

IRiskLibraryTransfers *InstallRiskLibraryTransfers(IRiskLibraryTransfers *transfers)
{
    IRiskLibraryTransfers *previous = g_transfers;
    g_transfers = transfers;
    return previous;
}
