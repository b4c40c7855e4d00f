/*
 * Keeps one process-wide pointer to the help service and answers through a do-nothing object while
 * it is null, so that callers get a usable reference without a null check.
 */
#include "ui/HelpServices.h"

namespace {

class CUnavailableHelpServices final : public IHelpServices
{
public:
    bool OpenTopic(unsigned) override { return false; }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &) override { return false; }
};

CUnavailableHelpServices g_unavailable;
IHelpServices *g_installed = nullptr;

} // namespace

IHelpServices &GetHelpServices()
{
    return g_installed ? *g_installed : g_unavailable;
}

IHelpServices *InstallHelpServices(IHelpServices *service)
{
    // Null comes back when the fallback was answering; installing that null again restores it.
    IHelpServices *previous = g_installed;
    g_installed = service;
    return previous;
}
