#include "app/ProgramParts.h"

namespace {

// The services the application object takes, once they know the windows they start through.
SStartupServices ServicesStartingThrough(CProgramServices &services, IStartupUi &ui)
{
    services.SetStartupUi(&ui);
    return services.Get();
}

} // namespace

CProgramParts::CProgramParts()
    : dialogs(services.GetDocuments())
    , ui(services.GetDocuments(), dialogs, attachmentOpener)
    , app(ServicesStartingThrough(services, ui))
{
    ui.SetApplication(&app);
    dialogs.SetApplication(&app);
}
