/*
 * Gives a label its own mouse cursor, tracks whether the mouse is over it and reports left presses
 * through a signal. SetCursor and SetNotifyMessage also switch their feature on, and the Enable
 * methods can switch it off later without losing the stored cursor or message.
 */
#include "ui/CursorStatic.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "ui/UiHelpers.h"

CCursorStatic::CCursorStatic(QWidget *parent)
    : QLabel(parent)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

bool CCursorStatic::SetCursor(int resourceId)
{
    const QPixmap image(QStringLiteral(":/images/%1.png").arg(resourceId));
    m_cursorLoaded = !image.isNull();
    if (m_cursorLoaded)
        m_cursor = QCursor(image);
    m_cursorEnabled = true;
    UpdateCursor();
    return m_cursorLoaded;
}

void CCursorStatic::SetNotifyMessage(unsigned message)
{
    m_notifyMessage = message;
    m_notifyEnabled = true;
}

void CCursorStatic::EnableCursor(bool enable)
{
    m_cursorEnabled = enable;
    UpdateCursor();
}

void CCursorStatic::EnableNotify(bool enable)
{
    m_notifyEnabled = enable;
}

void CCursorStatic::UpdateCursor()
{
    // After a failed load the previous m_cursor is still stored, but the loaded flag keeps it from
    // being shown.
    if (m_cursorEnabled && m_cursorLoaded)
        setCursor(m_cursor);
    else
        unsetCursor();
}

void CCursorStatic::SetHover(bool hover)
{
    // Repaints only on a change, not on each mouse move.
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

void CCursorStatic::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held, moves also arrive from outside the label, hence the test.
    SetHover(rect().contains(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void CCursorStatic::leaveEvent(QEvent *event)
{
    SetHover(false);
    QLabel::leaveEvent(event);
}

void CCursorStatic::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_notifyEnabled)
        Q_EMIT notified(m_notifyMessage, GetControlId(this));
    QLabel::mousePressEvent(event);
}

void CCursorStatic::focusOutEvent(QFocusEvent *event)
{
    SetHover(false);
    QLabel::focusOutEvent(event);
}
