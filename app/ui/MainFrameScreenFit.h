#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QSize>
#include <QTimer>

class QMainWindow;

// Keeps the main window within the room its screen has for windows. Its smallest size leaves room for
// the frame that the window manager draws around it, and a normal window larger than that room is made
// to fit: one shown before its frame was known (at a size stored on a larger screen too), restored from
// maximised to such a size, or left larger when a desktop panel took part of the screen. A window the
// user moves partly off the screen stays where it was put. While the window manager maximises or
// restores the window, its size is the window manager's: a window is never resized in the middle of
// that, only once the window manager has stopped moving it.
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
    void Update();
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
