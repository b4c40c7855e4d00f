#include "app/help/ProgramHelp.h"

#include "app/help/HelpResources.h"
#include "app/help/HelpWindow.h"

using namespace Qt::Literals::StringLiterals;

CProgramHelp::CProgramHelp()
    : m_previousShell(InstallShellOpener(&m_shell))
    , m_previousServices(InstallHelpServices(&m_services))
    , m_previousViewer(InstallHelpPageViewer(this))
{
}

CProgramHelp::~CProgramHelp()
{
    InstallHelpPageViewer(m_previousViewer);
    InstallHelpServices(m_previousServices);
    InstallShellOpener(m_previousShell);
}

bool CProgramHelp::ShowPage(const QString &path, const QString &fragment)
{
    if (!m_window) {
        m_window = std::make_unique<CHelpWindow>(
            JoinHelpPath(GetHelpResources().GetHelpFolder(), u"index.html"_s), GetProgramHelpFolders());
    }
    if (!m_window->ShowPage(path, fragment))
        return false;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

std::unique_ptr<CProgramHelp> InstallProgramHelp()
{
    return std::make_unique<CProgramHelp>();
}
