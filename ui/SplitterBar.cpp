/*
 * Moves a vertical bar with the mouse and resizes the windows beside it on release. AttachWindow
 * derives the gaps and limits from the current geometry, so the bar and the window must be laid
 * out before it is called. MoveTo applies the limits to the bar alone, and RepositionWindows then
 * uses the gaps to make the windows follow.
 */
#include "ui/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int IDC_SPLITTER_CURSOR = 8027;

// The bar cursor, made once for the process; the resize cursor of the platform when the program
// carries no image of its own.
const QCursor &BarCursor()
{
    static const QCursor cursor = [] {
        const QPixmap image(QStringLiteral(":/images/%1.png").arg(IDC_SPLITTER_CURSOR));
        return image.isNull() ? QCursor(Qt::SplitHCursor) : QCursor(image);
    }();
    return cursor;
}

// The parent's client width: the right edge of the area the bar lives in.
int ParentRight(const QWidget *bar)
{
    return bar->parentWidget() ? bar->parentWidget()->width() : 0;
}

} // namespace

CSplitterBar::CSplitterBar(QWidget *parent)
    : QWidget(parent)
{
    setCursor(BarCursor());
}

int CSplitterBar::AttachWindow(QWidget *window, int side, int minimumWidth)
{
    const QRect bar = geometry();
    const QRect area = window->geometry();
    if (side == 0) {
        m_leftWindow = window;
        // The limit is the bar position at which the window is down to its minimum. With the bar
        // at 200, a window from 0 to 195 and a minimum of 100, the limit is 200 - 95 = 105 and the
        // gap 5; at 105 the window gets 105 - 5 = 100.
        m_leftLimit = bar.left() - (area.width() - minimumWidth);
        m_leftGap = bar.left() - (area.left() + area.width());
        return m_leftGap;
    }
    if (side == 1) {
        m_rightWindow = window;
        // Measured from the parent's right edge, unlike the left limit, so it still holds after
        // the parent is resized.
        m_rightLimit = ParentRight(this) - bar.left() - (area.width() - minimumWidth);
        m_rightGap = area.left() - bar.left();
        return m_rightGap;
    }
    return side - 1;
}

void CSplitterBar::SetSecondWindow(QWidget *window, int side)
{
    if (side == 0)
        m_leftWindow2 = window;
    else if (side == 1)
        m_rightWindow2 = window;
}

void CSplitterBar::MoveBy(int dx)
{
    // A step of 0, as from a click without movement, keeps the restored width.
    if (dx != 0)
        m_restoredLeftWidth = -1;
    MoveTo(x() + dx);
}

void CSplitterBar::RestoreLeftWidth(int width)
{
    m_restoredLeftWidth = width;
    KeepWithinLimits();
}

void CSplitterBar::KeepWithinLimits()
{
    if (m_restoredLeftWidth >= 0 && m_leftWindow)
        MoveTo(m_leftWindow->x() + m_restoredLeftWidth + m_leftGap);
    else
        MoveTo(x());
}

int CSplitterBar::GetLeftWidthToStore() const
{
    // The bar may stand short of this width for lack of room; storing the actual width would then
    // lose the user's setting.
    if (m_restoredLeftWidth >= 0)
        return m_restoredLeftWidth;
    return m_leftWindow ? m_leftWindow->width() : 0;
}

void CSplitterBar::MoveTo(int left)
{
    if (left < m_leftLimit)
        left = m_leftLimit;
    else if (ParentRight(this) - left < m_rightLimit)
        left = ParentRight(this) - m_rightLimit;
    if (left == x())
        return;
    move(left, y());
    update();
}

void CSplitterBar::RepositionWindows()
{
    if (parentWidget())
        parentWidget()->update(geometry());
    if (m_leftWindow) {
        QRect area = m_leftWindow->geometry();
        area.setWidth(x() - m_leftGap - area.left());
        m_leftWindow->setGeometry(area);
        if (m_leftWindow2)
            m_leftWindow2->setGeometry(area);
    }
    if (m_rightWindow) {
        QRect area = m_rightWindow->geometry();
        // setLeft keeps the right edge in place, so the window changes its width instead of
        // shifting.
        area.setLeft(x() + m_rightGap);
        m_rightWindow->setGeometry(area);
        if (m_rightWindow2)
            m_rightWindow2->setGeometry(area);
    }
    Q_EMIT repositioned();
}

void CSplitterBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        repaint();
    }
    QWidget::mousePressEvent(event);
}

// Positions are relative to the bar, so x is already the distance to move: with the bar at 200 and
// the pointer at 12 in it, the bar goes to 212.
void CSplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    // The bar's left edge follows the pointer; the windows wait for the release.
    if (m_dragging)
        MoveBy(qRound(event->position().x()));
    QWidget::mouseMoveEvent(event);
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        // Cleared before the repaint, so that paintEvent leaves the bar undrawn.
        m_dragging = false;
        repaint();
        RepositionWindows();
    }
    QWidget::mouseReleaseEvent(event);
}

void CSplitterBar::paintEvent(QPaintEvent *)
{
    // Only the dragged bar is drawn; at rest the page shows through.
    if (m_dragging)
        QPainter(this).fillRect(rect(), Qt::gray);
}
