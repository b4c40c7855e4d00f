/*
 * Hands out the automation in use: an installed one wins, otherwise a default chosen once, on
 * first use, by whether soffice is found.
 */
#include "platform/word/WordAutomation.h"

#include "platform/word/LibreOfficeWordAutomation.h"
#include "platform/word/OfficeProcess.h"
#include "platform/word/UnavailableWordAutomation.h"

namespace {

IWordAutomation *g_automation = nullptr;

} // namespace

// LibreOffice where it is installed, else nothing.
IWordAutomation &DefaultWordAutomation()
{
    // Built before libreOffice, which keeps a reference to it, and therefore destroyed after it.
    static COfficeProcess process;
    static const QString soffice = FindLibreOffice();
    static CLibreOfficeWordAutomation libreOffice(soffice, process);
    static CUnavailableWordAutomation unavailable;
    if (soffice.isEmpty())
        return unavailable;
    return libreOffice;
}

IWordAutomation &GetWordAutomation()
{
    return g_automation ? *g_automation : DefaultWordAutomation();
}

IWordAutomation *InstallWordAutomation(IWordAutomation *automation)
{
    // Null when the default was in place; installing that null again brings the default back.
    IWordAutomation *previous = g_automation;
    g_automation = automation;
    return previous;
}
