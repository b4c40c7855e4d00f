/*
 * Hands the shared library its dialogs through one slot; until some are installed, the fallback
 * blocks on the request without a time limit and answers the password question with no.
 */
#include "library/SharedLibraryUi.h"

#include "core/services/ServiceSlot.h"
#include "library/SharedLibraryRequest.h"

bool ISharedLibraryUi::RunWaitDialog(CSharedLibRequest &request)
{
    return request.WaitFor(-1);
}

bool ISharedLibraryUi::AskAdminPassword(CSharedLibrary &, const QString &, const QString &)
{
    return false;
}

namespace {

ISharedLibraryUi g_windowless;
constinit CServiceSlot<ISharedLibraryUi> g_slot(g_windowless);

} // namespace

ISharedLibraryUi &GetSharedLibraryUi()
{
    return g_slot.Get();
}

ISharedLibraryUi *InstallSharedLibraryUi(ISharedLibraryUi *ui)
{
    return g_slot.Install(ui);
}
