#include "app/ui/MainFrameScreenFit.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <optional>

#include "app/FramePlacement.h"

CMainFrameScreenFit::CMainFrameScreenFit(QMainWindow &frame)
    : QObject(&frame)
    , m_frame(frame)
{
    m_frame.installEventFilter(this);
    m_restored.setSingleShot(true);
    m_restored.setInterval(250);
    connect(&m_restored, &QTimer::timeout, this, [this] { Update(); });
    Update();
}

bool CMainFrameScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_frame && type == QEvent::Show) {
        // The native window exists now, before it is mapped.
        WatchScreen();
        QueueUpdate();
    }
    // The window manager frames the window once, before it maps it. It may keep the client where it asked
    // to be, so that the frame becomes known when the window is exposed or activated, without a move.
    if (!m_framed
        && (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
        && !FrameMargins().isNull()) {
        m_framed = true;
        QueueUpdate();
    }
    // Made normal again, the window takes the size it had before it was maximised, which may be one
    // stored on a larger screen: checked once the window manager has given it, in the steps it takes.
    if (watched == &m_frame && type == QEvent::WindowStateChange
        && !(m_frame.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_restored.start();
    if (watched == &m_frame && (type == QEvent::Move || type == QEvent::Resize) && m_restored.isActive())
        m_restored.start();
    return QObject::eventFilter(watched, event);
}

QMargins CMainFrameScreenFit::FrameMargins() const
{
    const QWindow *window = m_frame.windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void CMainFrameScreenFit::QueueUpdate()
{
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updateQueued = false;
            Update();
        },
        Qt::QueuedConnection);
}

void CMainFrameScreenFit::WatchScreen()
{
    QWindow *window = m_frame.windowHandle();
    if (window && !m_windowWatched) {
        m_windowWatched = true;
        // The user took the window there: it stays where it was put, as far as it fits.
        connect(window, &QWindow::screenChanged, this, [this] { Update(false); });
        // A window manager that keeps the client where it asked to be frames it without moving it.
        window->installEventFilter(this);
    }
    disconnect(m_screenArea);
    if (const QScreen *screen = m_frame.screen())
        m_screenArea = connect(screen, &QScreen::availableGeometryChanged, this, [this] { Update(); });
}

void CMainFrameScreenFit::Update(bool moveInside)
{
    WatchScreen();
    const QScreen *screen = m_frame.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A maximised window's frame may lack the borders of a normal one.
    const bool normal = !(m_frame.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal && !FrameMargins().isNull())
        m_margins = FrameMargins();
    const QSize minimum =
        MinimumFrameSize(m_frame.logicalDpiX(), m_frame.logicalDpiY(), area.size().shrunkBy(m_margins));
    if (minimum != m_minimum) {
        m_minimum = minimum;
        m_frame.setMinimumSize(minimum);
        // The layout adds the content's own smallest size where the room set none.
        if (QLayout *layout = m_frame.layout())
            layout->invalidate();
    }
    if (!m_frame.isVisible() || !normal)
        return;
    const QRect current = m_frame.frameGeometry();
    const bool tooLarge = current.width() > area.width() || current.height() > area.height();
    std::optional<QRect> fitted = moveInside || tooLarge ? FitFrameInto(current, area) : std::nullopt;
    // Content larger than the screen cannot fit: the window is not asked for a size it would refuse.
    if (fitted)
        fitted->setSize(fitted->size().expandedTo(m_frame.minimumSize().grownBy(m_margins)));
    if (fitted && *fitted != current)
        m_frame.setGeometry(fitted->marginsRemoved(m_margins));
}
