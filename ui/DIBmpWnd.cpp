/*
 * Paints a bitmap at its own size in the middle of the window, over a background colour. Without
 * pixels, the bitmap's own Draw fills the area instead.
 */
#include "ui/DIBmpWnd.h"

#include <QEvent>
#include <QPainter>

CDIBmpWnd::CDIBmpWnd(unsigned id, QWidget *parent)
    : QWidget(parent)
{
    if (id != 0)
        LoadBitmapResource(id);
}

void CDIBmpWnd::SetBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void CDIBmpWnd::SizeToBitmap(bool centre)
{
    const QRect old = geometry();
    const int width = m_dib.GetWidth(), height = m_dib.GetHeight();
    // Keeps the old centre: left 10 and width 100 with a bitmap 40 wide give 10 + 50 - 20 = 40.
    if (centre)
        setGeometry(old.left() + old.width() / 2 - width / 2, old.top() + old.height() / 2 - height / 2, width, height);
    else
        resize(width, height);
}

void CDIBmpWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_dib.HasPixels()) {
        const QRect all = rect();
        m_dib.Draw(painter, &all, false, DIB_ALIGN_LEFT, DIB_ALIGN_TOP);
        return;
    }
    painter.fillRect(rect(), m_backgroundColor);
    // A picture larger than the window gets a negative offset and is cropped on both sides.
    const QRect picture(
        (width() - m_dib.GetWidth()) / 2, (height() - m_dib.GetHeight()) / 2, m_dib.GetWidth(), m_dib.GetHeight());
    m_dib.Draw(painter, &picture, false, DIB_ALIGN_LEFT, DIB_ALIGN_TOP);
}

void CDIBmpWnd::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isMinimized())
        update();
}
