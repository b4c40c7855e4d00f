#include "app/help/ProgramHelp.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include "app/help/HelpResources.h"
#include "app/help/HelpWindow.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The program's main window, when one shows (the owner of help that outlives a dialog).
QWidget *FindMainWindow(const QWidget *except)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != except && qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

// A window of the program other than the main window: a dialog, which the help must never hide.
bool IsDialog(const QWidget *window)
{
    return window && !qobject_cast<const QMainWindow *>(window);
}

} // namespace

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
    delete m_window.data();
}

QWidget *CProgramHelp::FindOwner() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && active != m_window)
        return active;
    // Asked from the help window itself, or while no window of the program is active.
    return m_owner ? m_owner.data() : FindMainWindow(nullptr);
}

void CProgramHelp::SetOwner(QWidget *owner)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    if (m_owner)
        m_owner->installEventFilter(this);
    const Qt::WindowType type = IsDialog(owner) ? Qt::Dialog : Qt::Window;
    if (m_window->parentWidget() == owner && m_window->windowType() == type)
        return;
    // A window of its own, but a child of the owner's: a modal owner then leaves it usable, and it stays
    // above the owner. With a dialog it is a dialog of the dialog's, which the window manager stacks with
    // the dialog when the user clicks the dialog (a window of its own would go below the main window then),
    // and it goes beside the dialog, so that neither hides the other. With the main window it is a window
    // like any other, which the main window may cover. Changing the parent hides it; the caller shows it
    // again where it was.
    const QRect geometry = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    const QMargins margins = CHelpWindow::FrameMargins(m_window);
    const bool wasVisible = m_window->isVisible();
    const bool ownerActive = owner && owner == QApplication::activeWindow();
    m_window->setParent(owner, (m_window->windowFlags() & ~Qt::WindowType_Mask) | type);
    if (wasVisible) {
        // Beside a dialog it takes the room there is; back with the main window, its normal size.
        m_window->setGeometry(geometry);
        if (IsDialog(owner))
            m_window->PlaceBeside(owner, margins);
        else
            m_window->RestoreNormalSize(frame, margins);
        // Shown again where it was, without taking the keys from the window the user is in. A window
        // manager may hand a window mapped anew the focus, and stacks it below its owner (or lower) when it
        // does not: once it has mapped the help, an owner that had the keys gets them back, and the help is
        // raised over it.
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_window->show();
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        m_restackOver = owner;
        m_restackActivates = ownerActive;
        m_window->windowHandle()->installEventFilter(this);
    }
}

bool CProgramHelp::ShowPage(const QString &path, const QString &fragment)
{
    QWidget *owner = FindOwner();
    if (!m_window) {
        m_window = new CHelpWindow(
            JoinHelpPath(GetHelpResources().GetHelpFolder(), u"index.html"_s), GetProgramHelpFolders(), owner);
        m_window->installEventFilter(this);
    }
    SetOwner(owner);
    if (!m_window->ShowPage(path, fragment))
        return false;
    if (!m_window->isVisible()) {
        // Placed before it shows, where the window manager is to put it, with the frame it draws taken as
        // the owner's until it has framed the help: placed again then where that frame would leave the
        // screen or cover the dialog.
        Place(owner);
        m_placeOnceFramed = owner;
    }
    m_window->show();
    m_window->windowHandle()->installEventFilter(this);
    m_window->raise();
    m_window->activateWindow();
    return true;
}

void CProgramHelp::Place(QWidget *owner)
{
    m_window->PlaceOver(owner);
    if (IsDialog(owner))
        m_window->PlaceBeside(owner);
}

bool CProgramHelp::IsPlaced(const QWidget *owner) const
{
    const QScreen *screen = m_window->screen();
    const QRect frame = m_window->frameGeometry();
    return (!screen || screen->availableGeometry().contains(frame))
        && !(IsDialog(owner) && owner->frameGeometry().intersects(frame));
}

bool CProgramHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && m_window && watched == m_window->windowHandle()
        && m_window->windowHandle()->isExposed() && m_placeOnceFramed) {
        if (!IsPlaced(m_placeOnceFramed))
            Place(m_placeOnceFramed);
        m_placeOnceFramed = nullptr;
    }
    if (event->type() == QEvent::Expose && m_window && watched == m_window->windowHandle()
        && m_window->windowHandle()->isExposed() && m_restackOver) {
        if (m_restackActivates)
            m_restackOver->activateWindow();
        m_window->raise();
        m_restackOver = nullptr;
    }
    // A modal dialog opened while the help shows would leave it unusable until the dialog closes: the help
    // goes with the dialog, once the dialog's own loop runs (the window system is still counting the
    // windows it blocks).
    if (event->type() == QEvent::WindowBlocked && watched == m_window && m_window->isVisible())
        QMetaObject::invokeMethod(this, &CProgramHelp::OnHelpBlocked, Qt::QueuedConnection);
    // A window minimised by the user keeps its help; one that closes hands it on.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched == m_owner && m_window
        && m_window->isVisible())
        OnOwnerHidden();
    return QObject::eventFilter(watched, event);
}

void CProgramHelp::OnHelpBlocked()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (m_window && m_window->isVisible() && modal && modal != m_owner && modal->isVisible()) {
        SetOwner(modal);
        // The dialog just opened: the user's next keys are meant for it, not for the help shown anew.
        m_restackActivates = true;
    }
}

void CProgramHelp::OnOwnerHidden()
{
    QWidget *closed = m_owner;
    QWidget *next = QApplication::activeModalWidget();
    if (!next || next == closed || !next->isVisible())
        next = closed->parentWidget() ? closed->parentWidget()->window() : FindMainWindow(closed);
    if (!next || next == closed || !next->isVisible()) {
        // The main window closed (File > Exit): its help goes with it.
        m_window->close();
        SetOwner(nullptr);
        return;
    }
    SetOwner(next);
    // The window the closed one returns to takes the keys, as it would without help shown anew.
    m_restackActivates = true;
}

std::unique_ptr<CProgramHelp> InstallProgramHelp()
{
    return std::make_unique<CProgramHelp>();
}
