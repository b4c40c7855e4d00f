#include "autorun/HoverBitmapButton.h"

#include <QMouseEvent>

#include "autorun/ClickSound.h"

CHoverBitmapButton::CHoverBitmapButton(int id, const QString &windowText, QWidget *parent)
    : CDIBmpBtn(id, windowText, parent)
{
    setMouseTracking(true);
}

bool CHoverBitmapButton::HoldsMouse() const
{
    return QWidget::mouseGrabber() == this;
}

void CHoverBitmapButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!window()->isActiveWindow()) {
        // Another application is in front: the launcher takes neither the cursor nor the focus. A
        // grab on this desktop holds the whole screen's mouse, so one left from before goes now.
        ReleaseMouse();
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (HoldsMouse()) {
        if (inside) {
            setCursor(Qt::PointingHandCursor);
        } else {
            ReleaseMouse();
            setCursor(Qt::ArrowCursor);
        }
    } else if (inside) {
        grabMouse();
        if (!hasFocus()) {
            setFocus(Qt::MouseFocusReason);
            repaint();
        }
        setCursor(Qt::PointingHandCursor);
    }
    CDIBmpBtn::mouseMoveEvent(event);
}

void CHoverBitmapButton::mousePressEvent(QMouseEvent *event)
{
    if (!window()->isActiveWindow()) {
        window()->activateWindow();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        PlayClickSound();
    CDIBmpBtn::mousePressEvent(event);
}

bool CHoverBitmapButton::event(QEvent *event)
{
    // A button that can no longer be hovered must not keep the mouse.
    if (event->type() == QEvent::WindowDeactivate || (event->type() == QEvent::EnabledChange && !isEnabled()))
        ReleaseMouse();
    return CDIBmpBtn::event(event);
}

void CHoverBitmapButton::hideEvent(QHideEvent *event)
{
    ReleaseMouse();
    CDIBmpBtn::hideEvent(event);
}

void CHoverBitmapButton::ReleaseMouse()
{
    if (HoldsMouse())
        releaseMouse();
}
