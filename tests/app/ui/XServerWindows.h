#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>

struct xcb_connection_t;

// The windows of the display as its X server and window manager hold them, read on a connection of
// the test's own: what a user sees, rather than what the toolkit believes. Windows are named by their
// client window ids (QWidget::winId()).
class CXServerWindows
{
public:
    CXServerWindows();
    ~CXServerWindows();
    CXServerWindows(const CXServerWindows &) = delete;
    CXServerWindows &operator=(const CXServerWindows &) = delete;

    bool IsConnected() const;
    // Whether a window manager has announced itself on the root window.
    bool HasWindowManager() const;
    // The size of the screen, and the part the window manager leaves to windows (_NET_WORKAREA).
    QRect Screen() const;
    QRect WorkArea() const;
    // The managed windows from the bottom up.
    QList<quint32> Stacking() const;
    quint32 ActiveWindow() const;
    // Whether the window manager has maximised the window (both ways).
    bool IsMaximized(quint32 window) const;
    // Whether the window is mapped with all its ancestors.
    bool IsViewable(quint32 window) const;
    // The window's client area on the screen, and with the frame the window manager draws around it.
    QRect ClientRect(quint32 window) const;
    QRect FrameRect(quint32 window) const;
    // A window that window stacks above covers part of it.
    bool IsCovered(quint32 window) const;

    // A desktop panel along one edge of the screen, thickness pixels across, that reserves its strip (a
    // strut) for as long as this object lives; called again, the panel moves to that edge, as a user
    // moves a desktop's panel. False when the window manager did not make room for it.
    bool SetPanel(Qt::Edge edge, int thickness);
    bool AddBottomPanel(int height) { return SetPanel(Qt::BottomEdge, height); }
    // A click of the first mouse button at a point of the screen, as the mouse would make it.
    void Click(const QPoint &point);
    // A key pressed with Control held, as the keyboard would send it: to the window the window manager
    // gave the focus. keysym names the key (the letter's own code for a letter).
    void ControlKey(uint32_t keysym);

private:
    uint32_t Atom(const char *name) const;
    QList<uint32_t> Cardinals(uint32_t window, const char *property, uint32_t type) const;
    void FakeInput(uint8_t type, uint8_t detail, const QPoint &point);
    uint8_t KeyCode(uint32_t keysym) const;
    void WaitForServer();

    xcb_connection_t *m_connection;
    uint32_t m_root = 0;
    uint32_t m_panel = 0;
};
