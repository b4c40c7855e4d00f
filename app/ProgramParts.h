#pragma once

#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/ProgramFrameDialogs.h"
#include "app/ui/QtStartupUi.h"

// The running program's parts, wired to each other as the program starts them: its services, the
// dialogs and windows of the main frame, and the application object. Made after CProgramWindows.
class CProgramParts
{
public:
    CProgramParts();
    CProgramParts(const CProgramParts &) = delete;
    CProgramParts &operator=(const CProgramParts &) = delete;

    CProgramServices services;
    CProgramFrameDialogs dialogs;
    CShellAttachmentOpener attachmentOpener;
    // The windows go before the documents they show: members are destroyed in reverse order.
    CQtStartupUi ui;
    CQuillestraApp app;
};
