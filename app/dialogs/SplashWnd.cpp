/*
 * Shows the splash picture for a set time, then closes and emits Finished. The constructor
 * prepares the window and its timer; Show draws the picture, places the window and starts the time
 * running.
 */
#include "app/dialogs/SplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/dialogs/DialogPictures.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Below this many bits per pixel the picture keeps to flat colours.
constexpr int FULL_COLOUR_DEPTH = 8;

} // namespace

CSplashWnd::CSplashWnd(int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_milliseconds(milliseconds)
    , m_timer(new QTimer(this))
{
    setObjectName(u"splash"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(DialogPictures::SPLASH_WIDTH, DialogPictures::SPLASH_HEIGHT);
    m_timer->setObjectName(u"splashTimer"_s);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CSplashWnd::OnTimer);
}

bool CSplashWnd::Show()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    m_picture = DialogPictures::Splash(screen->depth() < FULL_COLOUR_DEPTH, screen->devicePixelRatio());
    const QRect available = screen->geometry();
    // On a 1920 x 1080 screen at the origin this is (959, 539) less (199, 127), so the window goes
    // to (760, 412).
    move(available.center() - rect().center());
    show();
    raise();
    // Paints at once, since start-up work may keep the event loop from delivering the paint event.
    repaint();
    m_timer->start(m_milliseconds);
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}

void CSplashWnd::OnTimer()
{
    close(); // deletes the window once control is back in the event loop
    Q_EMIT Finished();
}
