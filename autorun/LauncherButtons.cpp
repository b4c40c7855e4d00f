/*
 * Keeps the launcher's buttons in one constant table and hands it out whole or by control number.
 * Both functions point into that table, so their results stay valid while the program runs and the
 * caller frees nothing.
 */
#include "autorun/LauncherButtons.h"

#include <algorithm>
#include <array>

namespace {

// Each top lies two pixels below the end of the row before: the first document button ends at 266
// + 50 = 316 and the next starts at 318, so a changed height shifts all later tops.
constexpr std::array<SLauncherButton, 9> kButtons{{
    {IDC_INSTALL, u"InstallQuillestra", 108, 30, LauncherAction::Install, nullptr, u"Install Quillestra"},
    {IDC_RUN, u"RunQuillestra", 140, 28, LauncherAction::Run, nullptr, u"Run Quillestra"},
    {IDC_UNINSTALL, u"UninstallQuillestra", 170, 30, LauncherAction::Uninstall, nullptr, u"Uninstall Quillestra"},
    {IDC_VIEWHELP, u"ViewHelp", 202, 30, LauncherAction::ViewHelp, nullptr, u"View the Online Help"},
    {IDC_VIEWTUTORIAL, u"ViewTutorial", 234, 30, LauncherAction::ViewTutorial, nullptr, u"View the Tutorial"},
    {IDC_VIEWDOC1,
        u"ViewDoc1",
        266,
        50,
        LauncherAction::ViewDocument,
        u"/Documents/ANSI PMMI B155.1 2023 FINAL ANSI.pdf",
        u"Read the Standard\nANSI PMMI B155.1-2023"},
    {IDC_VIEWDOC2,
        u"ViewDoc2",
        318,
        30,
        LauncherAction::ViewDocument,
        u"/Documents/RA Executive Summaries.pdf",
        u"Read Executive Summaries"},
    {IDC_INSTALLVIEWER, u"InstallViewer", 350, 30, LauncherAction::InstallViewer, nullptr, u"Get Adobe Reader"},
    {IDC_EXIT, u"Exit", 382, 30, LauncherAction::Exit, nullptr, u"Exit"},
}};

} // namespace

std::span<const SLauncherButton> GetLauncherButtons()
{
    return kButtons;
}

const SLauncherButton *FindLauncherButton(int id)
{
    const auto found =
        std::find_if(kButtons.begin(), kButtons.end(), [id](const SLauncherButton &b) { return b.id == id; });
    // IDC_VIEWDOC3 has no row, so 1011 gives null.
    return found == kButtons.end() ? nullptr : &*found;
}
