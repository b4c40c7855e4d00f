#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QSize>
#include <QTimer>

class QMainWindow;

// Keeps the main window within the room its screen has for windows. Its smallest size leaves room for
// the frame that the window manager draws around it, and a normal window is made to fit that room and
// moved wholly into it, its title bar in reach: once the window manager has framed it (at a place and
// size stored beside a panel that has since moved, or on a larger screen), when it is restored from
// maximised, and when a desktop panel appears, moves or grows. A window the user moves partly off the
// screen stays where it was put, and one taken to another screen is only made to fit it. While the
// window manager maximises or restores the window, its size is the window manager's: a window is never
// resized in the middle of that, only once the window manager has stopped moving it.
class CMainFrameScreenFit final : public QObject
{
public:
    explicit CMainFrameScreenFit(QMainWindow &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // After the event that asked for it: the window's geometry and frame are known then, and a resize
    // asked for does not run inside the one being handled.
    void QueueUpdate();
    // With moveInside, a window that fits but lies partly outside the room is moved in too.
    void Update(bool moveInside = true);
    void WatchScreen();
    QMargins FrameMargins() const;

    QMainWindow &m_frame;
    QMetaObject::Connection m_screenArea;
    QSize m_minimum{-1, -1};
    // The frame of the window in its normal state, none until the window manager has framed it.
    QMargins m_margins;
    bool m_windowWatched = false;
    // The window manager has framed the window: its frame's margins are known.
    bool m_framed = false;
    bool m_updateQueued = false;
    // Runs when the window, made normal again, has not moved for a moment.
    QTimer m_restored;
};
