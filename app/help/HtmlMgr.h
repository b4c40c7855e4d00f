#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The ways a page can be opened, as the Help options choose them. Only the desktop exists here: the
// browser-specific methods have no browser to drive and fall back along their chain, so every method
// ends where method 0 does.
enum HtmlOpenMethod
{
    HTMLMGR_SHELLEXECUTE = 0,
    HTMLMGR_IEXPLORE_COM = 1,
    HTMLMGR_IEXPLORE_WINEXEC = 2,
    HTMLMGR_NETSCAPE_DDE = 3,
    HTMLMGR_NETSCAPE_WINEXEC = 4,
    HTMLMGR_HTMLHELP = 5
};

// The browsers found on the machine; the default browser's kind is 0 another browser, 1 Internet
// Explorer, 2 Netscape.
struct SHtmlBrowsers
{
    bool ieFound = false;
    int ieMajor = 0;
    bool netscapeFound = false;
    int netscapeMajor = 0;
    int defaultBrowserKind = 0;
};

// The method for help facility (setting 8) and the simple-interface switch (setting 9).
int ChooseHtmlOpenMethod(const SHtmlBrowsers &browsers, int facility, bool simple);

// Shows the program's own help pages (those of its Help and Tutorial folders) in its help window.
class IHelpPageViewer
{
public:
    virtual ~IHelpPageViewer() = default;
    // fragment: a jump inside the page, without "#"; empty for its top.
    virtual bool ShowPage(const QString &path, const QString &fragment) = 0;
};

// The help window in place; null until the windowed program installs it (pages then go to the shell).
IHelpPageViewer *GetHelpPageViewer();
IHelpPageViewer *InstallHelpPageViewer(IHelpPageViewer *viewer);

// The folders of the program's own help pages: the help table's Help folder and the program folder's
// Tutorial.
QStringList GetProgramHelpFolders();

// Whether path is a page of the program's own help content: an HTML file inside one of folders.
bool IsOwnHelpPage(const QString &path, const QStringList &folders);

// Asks the user, with the whole target shown, before the shell opens something that is neither a web
// or mail address nor a document; what every opening on behalf of the user passes to the shell.
bool ConfirmShellOpen(const QString &target);

// Opens help pages, documents and web addresses: the program's own pages in its help window, everything
// else through the platform shell.
class CHtmlMgr
{
public:
    // Own pages are those of GetProgramHelpFolders, as they are at each open.
    CHtmlMgr();
    // browsers: what detection found (nothing, on this platform).
    explicit CHtmlMgr(const QStringList &ownPageFolders, const SHtmlBrowsers &browsers = {});

    const SHtmlBrowsers &GetBrowsers() const { return m_browsers; }
    bool IsIeFound() const { return m_browsers.ieFound; }
    bool IsNetscapeFound() const { return m_browsers.netscapeFound; }

    // The method the current Help options choose.
    int ChooseMethod() const;

    // Opens target (a file path when local, else an address) with anchor appended; with setting 11 on, a
    // non-empty alternative is opened instead. False after telling the user (message 388) when nothing
    // could be opened.
    bool Open(const QString &target, const QString &anchor, bool local, const QString &alternative);

private:
    bool OpenLocal(const QString &path, const QString &fragment);

    SHtmlBrowsers m_browsers;
    std::optional<QStringList> m_ownPageFolders;
};

CHtmlMgr &GetHtmlMgr();
