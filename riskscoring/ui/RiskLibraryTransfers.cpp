/*
 * Gives callers one access point to the library transfers: the built-in implementation, or a
 * replacement held in a global pointer.
 */
#include "riskscoring/ui/RiskLibraryTransfers.h"

#include "library/ui/LibraryTransferDlgCommands.h"

namespace {

// The library's own transfer dialogs, on its risk scoring systems.
class CLibraryTransfers final : public IRiskLibraryTransfers
{
public:
    bool Run(QWidget *parent, int command, const QString &, QString &passwordCache) override
    {
        return RunLibraryCommand(parent, command, false, passwordCache).libraryChanged;
    }
};

IRiskLibraryTransfers *g_transfers = nullptr;

} // namespace

IRiskLibraryTransfers &GetRiskLibraryTransfers()
{
    static CLibraryTransfers transfers;
    return g_transfers ? *g_transfers : transfers;
}

IRiskLibraryTransfers *InstallRiskLibraryTransfers(IRiskLibraryTransfers *transfers)
{
    // The result is nullptr when the built-in transfers were in use; installing it again restores
    // the earlier state either way.
    IRiskLibraryTransfers *previous = g_transfers;
    g_transfers = transfers;
    return previous;
}
