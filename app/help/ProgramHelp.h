#pragma once

#include <memory>

#include "app/help/HelpServices.h"
#include "app/help/HtmlMgr.h"
#include "platform/shell/DesktopShellOpener.h"

class CHelpWindow;

// The help of the windowed program, in place while the object lives: the help services of the
// windows, the help window for the program's own pages and the desktop shell for everything else.
// Made after the QApplication and destroyed before it (it owns the help window).
class CProgramHelp final : public IHelpPageViewer
{
public:
    CProgramHelp();
    ~CProgramHelp() override;
    CProgramHelp(const CProgramHelp &) = delete;
    CProgramHelp &operator=(const CProgramHelp &) = delete;

    // Shows the page in the help window, made on first use, and brings the window to the front.
    bool ShowPage(const QString &path, const QString &fragment) override;

private:
    CDesktopShellOpener m_shell;
    CHelpServices m_services;
    std::unique_ptr<CHelpWindow> m_window;
    IShellOpener *m_previousShell;
    IHelpServices *m_previousServices;
    IHelpPageViewer *m_previousViewer;
};

// Installs the program's help; keep the result for as long as the QApplication runs.
[[nodiscard]] std::unique_ptr<CProgramHelp> InstallProgramHelp();
