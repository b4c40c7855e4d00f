/*
 * Routes a help target either to the installed page viewer or to the platform shell.
 * CHtmlMgr::Open settles which target and fragment apply, then hands files to OpenLocal and sends
 * addresses straight to the shell opener. OpenLocal uses the viewer only when one is installed and
 * IsOwnHelpPage accepts the path. The method worked out from the settings is logged and does not
 * steer this route. The viewer pointer is shared by the whole program and is not owned here.
 */
#include "app/help/HtmlMgr.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/help/HelpResources.h"
#include "app/help/HelpStringIds.h"
#include "app/help/Logging.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "platform/shell/ShellOpen.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_HELP_FACILITY = 8;
constexpr int SETTING_HELP_SIMPLE_INTERFACE = 9;
constexpr int SETTING_HELP_DISABLE_SUB_TOPICS = 11;

IHelpPageViewer *g_viewer = nullptr;

// Internet Explorer's methods: its command line in the simple interface, else automation from
// version 3; an older one leaves it to the shell.
int InternetExplorerMethod(const SHtmlBrowsers &browsers, bool simple)
{
    if (simple)
        return HTMLMGR_IEXPLORE_WINEXEC;
    return browsers.ieMajor >= 3 ? HTMLMGR_IEXPLORE_COM : HTMLMGR_SHELLEXECUTE;
}

// Netscape's likewise, with its DDE interface from version 2.
int NetscapeMethod(const SHtmlBrowsers &browsers, bool simple)
{
    if (simple)
        return HTMLMGR_NETSCAPE_WINEXEC;
    return browsers.netscapeMajor >= 2 ? HTMLMGR_NETSCAPE_DDE : HTMLMGR_SHELLEXECUTE;
}

// Strips one leading "#", so "#top" and "top" both give "top", the form that the viewer and
// QUrl::setFragment take.
QString WithoutHash(const QString &anchor)
{
    return anchor.startsWith(u'#') ? anchor.mid(1) : anchor;
}

// Always returns false, so a caller can report the failure and return it in one expression.
bool TellTopicFailed()
{
    PromptMessage(IDS_HELP_TOPIC_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    return false;
}

} // namespace

int ChooseHtmlOpenMethod(const SHtmlBrowsers &browsers, int facility, bool simple)
{
    // Tested before the default browser's kind is looked at: facility 1 in the simple interface
    // goes to the shell even when Internet Explorer or Netscape is the default.
    if (facility == 1 && simple)
        return HTMLMGR_SHELLEXECUTE;
    // The simple switch has no say here: facility 0 with version 4 found gives HTMLMGR_HTMLHELP
    // either way, while version 3 goes on to the default browser's kind below.
    if (facility == 0 && browsers.ieFound && browsers.ieMajor >= 4)
        return HTMLMGR_HTMLHELP;
    switch (facility) {
    case 0:
    case 1: // the default browser
        if (browsers.defaultBrowserKind == 1)
            return InternetExplorerMethod(browsers, simple);
        // For example, kind 2 with netscapeMajor 2 and simple off gives HTMLMGR_NETSCAPE_DDE; with
        // netscapeMajor 1 it gives HTMLMGR_SHELLEXECUTE.
        if (browsers.defaultBrowserKind == 2)
            return NetscapeMethod(browsers, simple);
        return HTMLMGR_SHELLEXECUTE;
    case 2:
        return InternetExplorerMethod(browsers, simple);
    case 3:
        return NetscapeMethod(browsers, simple);
    default:
        return HTMLMGR_SHELLEXECUTE;
    }
}

IHelpPageViewer *GetHelpPageViewer()
{
    return g_viewer;
}

// Returns the viewer that was in place so the caller can put it back later, as the destructor of
// CProgramHelp does.
IHelpPageViewer *InstallHelpPageViewer(IHelpPageViewer *viewer)
{
    IHelpPageViewer *previous = g_viewer;
    g_viewer = viewer;
    return previous;
}

bool IsOwnHelpPage(const QString &path, const QStringList &folders)
{
    const QFileInfo page(path);
    const QString suffix = page.suffix().toLower();
    // The suffix is already in lower case, so "INDEX.HTM" passes; a folder or a missing file does
    // not.
    if ((suffix != u"html"_s && suffix != u"htm"_s) || !page.isFile())
        return false;
    // Compared after resolving links and "..", so a path cannot step out of the folder and stay "ours".
    const QString canonical = page.canonicalFilePath();
    for (const QString &folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // A folder that does not exist has an empty canonical path, and without the first test the
        // prefix would be "/", which fits every absolute path. The added slash keeps neighbours
        // out: "/a/Help" must not match "/a/Help2/x.html".
        if (!root.isEmpty() && canonical.startsWith(root + u'/'))
            return true;
    }
    return false;
}

QStringList GetProgramHelpFolders()
{
    return {GetHelpResources().GetHelpFolder(), GetProgramFile(u"Tutorial"_s)};
}

bool ConfirmShellOpen(const QString &target)
{
    // The second button is the default, so pressing Enter at once declines.
    return PromptMessage(IDS_CONFIRM_SHELL_OPEN,
               PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING | PromptButtons::MB_DEFBUTTON2,
               {target})
        == PromptButtons::IDYES;
}

// None of the browsers that the Help options name runs on this platform: nothing is found, and the
// default browser is of kind 0.
CHtmlMgr::CHtmlMgr() = default;

// Fixes the folder list for the object's lifetime; even an empty list counts as given and keeps
// GetProgramHelpFolders from being asked.
CHtmlMgr::CHtmlMgr(const QStringList &ownPageFolders, const SHtmlBrowsers &browsers)
    : m_browsers(browsers)
    , m_ownPageFolders(ownPageFolders)
{
}

int CHtmlMgr::ChooseMethod() const
{
    CSettingsStore &settings = GetSettingsStore();
    return ChooseHtmlOpenMethod(
        m_browsers, settings.GetNumber(SETTING_HELP_FACILITY), settings.GetNumber(SETTING_HELP_SIMPLE_INTERFACE) != 0);
}

bool CHtmlMgr::Open(const QString &target, const QString &anchor, bool local, const QString &alternative)
{
    // Every method reaches the desktop in the end; HTML Help (5), which once opened nothing while
    // reporting success, shows the page like the others.
    qCDebug(lcHelp) << "open method" << ChooseMethod() << target;
    QString chosen = target;
    QString fragment = WithoutHash(anchor);
    // The anchor belongs to target, so it is dropped when the alternative takes target's place.
    if (GetSettingsStore().GetNumber(SETTING_HELP_DISABLE_SUB_TOPICS) != 0 && !alternative.isEmpty()) {
        chosen = alternative;
        fragment.clear();
    }
    if (local)
        return OpenLocal(chosen, fragment);

    if (chosen.trimmed().isEmpty()) {
        PromptMessage(IDS_NO_WEB_ADDRESS, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return false;
    }
    // The anchor is appended as given, with its "#", and only to the original target: "page.htm"
    // and "#top" give "page.htm#top".
    const QString address = anchor.isEmpty() || chosen != target ? chosen : chosen + anchor;
    if (!GetShellOpener().Open(address, &ConfirmShellOpen))
        return TellTopicFailed();
    return true;
}

bool CHtmlMgr::OpenLocal(const QString &path, const QString &fragment)
{
    if (!QFileInfo(path).isFile())
        return TellTopicFailed();
    IHelpPageViewer *viewer = GetHelpPageViewer();
    // Once the viewer is chosen there is no second try through the shell: a page it cannot show
    // ends in the message.
    if (viewer && IsOwnHelpPage(path, m_ownPageFolders ? *m_ownPageFolders : GetProgramHelpFolders()))
        return viewer->ShowPage(path, fragment) || TellTopicFailed();
    // The fragment is set apart from the path, so a "#" in the file name stays part of the name.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    if (!GetShellOpener().Open(url.toString(), &ConfirmShellOpen))
        return TellTopicFailed();
    return true;
}

CHtmlMgr &GetHtmlMgr()
{
    // Made on the first call with the default constructor, so its folders are looked up at each
    // open.
    static CHtmlMgr manager;
    return manager;
}
