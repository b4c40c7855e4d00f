/*
 * Cuts equally wide images out of one strip and paints them, optionally with an overlay on top.
 * The constructor fixes the image size and count; GetImage() and Draw() then turn an index into a
 * source rectangle starting at index * width. Both report an index outside the list to the miss
 * handler and produce nothing.
 */
#include "ui/ImageList.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPoint>

CImageList::CImageList(const QPixmap &bitmap, int imageWidth, QRgb maskColor)
{
    if (bitmap.isNull() || imageWidth <= 0)
        return;
    m_strip = bitmap;
    if (!m_strip.hasAlphaChannel())
        m_strip.setMask(m_strip.createMaskFromColor(QColor(maskColor), Qt::MaskInColor));
    m_imageSize = QSize(imageWidth, bitmap.height());
    // Integer division: a strip 70 wide cut into images of 20 holds 3.
    m_count = bitmap.width() / imageWidth;
}

QPixmap CImageList::GetImage(int index) const
{
    if (index < 0 || index >= m_count) {
        if (m_onMiss)
            m_onMiss(index);
        return {};
    }
    return m_strip.copy(index * m_imageSize.width(), 0, m_imageSize.width(), m_imageSize.height());
}

void CImageList::SetOverlayImage(int overlayImage, int overlay)
{
    if (overlay >= 1 && overlay <= 4)
        m_overlays[overlay - 1] = overlayImage;
}

int CImageList::GetOverlayImage(int overlay) const
{
    return overlay >= 1 && overlay <= 4 ? m_overlays[overlay - 1] : -1;
}

void CImageList::Draw(QPainter &painter, int index, const QPoint &point, bool blend, int overlay) const
{
    if (index < 0 || index >= m_count) {
        if (m_onMiss)
            m_onMiss(index);
        return;
    }
    // The painter's own opacity is scaled, not replaced, and is put back after the overlay is
    // drawn.
    const qreal opacity = painter.opacity();
    if (blend)
        painter.setOpacity(opacity * 0.5);
    const QSize size = m_imageSize;
    painter.drawPixmap(point, m_strip, QRect(QPoint(index * size.width(), 0), size));
    const int overlayImage = GetOverlayImage(overlay);
    // Overlay 0 yields -1 here, so nothing is drawn on top.
    if (overlayImage >= 0 && overlayImage < m_count)
        painter.drawPixmap(point, m_strip, QRect(QPoint(overlayImage * size.width(), 0), size));
    painter.setOpacity(opacity);
}
