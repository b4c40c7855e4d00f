#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "app/help/HelpServices.h"
#include "app/help/HtmlMgr.h"
#include "platform/shell/DesktopShellOpener.h"

class CHelpWindow;
class QWidget;

// The help of the windowed program, in place while the object lives: the help services of the
// windows, the help window for the program's own pages and the desktop shell for everything else.
// Made after the QApplication and destroyed before it (it closes the help window).
class CProgramHelp final : public QObject, public IHelpPageViewer
{
public:
    CProgramHelp();
    ~CProgramHelp() override;
    CProgramHelp(const CProgramHelp &) = delete;
    CProgramHelp &operator=(const CProgramHelp &) = delete;

    // Shows the page in the help window, made on first use, above the window the user asked from (a
    // modal dialog leaves it usable), on that window's screen, and brings it to the front. A modal dialog
    // opened later takes the open help along, so that it stays usable too. With a dialog the help goes
    // beside it, never over it.
    bool ShowPage(const QString &path, const QString &fragment) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window that the help belongs to while it shows: the open modal dialog, else the active window.
    QWidget *FindOwner() const;
    void SetOwner(QWidget *owner);
    // Places the help over owner, and beside it when owner is a dialog.
    void Place(QWidget *owner);
    // Whether the help's frame lies within its screen's area and beside a dialog owner.
    bool IsPlaced(const QWidget *owner) const;
    // The owner closed: the help stays with the window below it, or closes with the main window.
    void OnOwnerHidden();
    // A modal dialog opened over the help's owner: the help goes with the dialog, which would block it.
    void OnHelpBlocked();

    CDesktopShellOpener m_shell;
    CHelpServices m_services;
    QPointer<CHelpWindow> m_window;
    QPointer<QWidget> m_owner;
    // The help was shown again for this owner: once the window manager has mapped it, it goes above the
    // owner, which gets the keys back when it had them.
    QPointer<QWidget> m_restackOver;
    bool m_restackActivates = false;
    // The help was placed for this owner before the window manager framed it.
    QPointer<QWidget> m_placeOnceFramed;
    IShellOpener *m_previousShell;
    IHelpServices *m_previousServices;
    IHelpPageViewer *m_previousViewer;
};

// Installs the program's help; keep the result for as long as the QApplication runs.
[[nodiscard]] std::unique_ptr<CProgramHelp> InstallProgramHelp();
