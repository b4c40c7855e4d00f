#pragma once

#include <QPixmap>
#include <QRgb>
#include <QSize>

#include <functional>

class QPainter;
class QPoint;

// A row of equally wide images cut from one bitmap. Bitmaps carry alpha; a bitmap without alpha has
// its mask colour made transparent when the list is built.
class CImageList
{
public:
    CImageList() = default;
    // Images are imageWidth wide and as high as bitmap; a partial image at the end is dropped.
    CImageList(const QPixmap &bitmap, int imageWidth, QRgb maskColor);

    bool IsNull() const { return m_strip.isNull(); }
    int GetImageCount() const { return m_count; }
    QSize GetImageSize() const { return m_imageSize; }
    QPixmap GetImage(int index) const;

    // Image overlayImage of the list is drawn over an image drawn with overlay (1 to 4).
    void SetOverlayImage(int overlayImage, int overlay);
    int GetOverlayImage(int overlay) const;

    // Draws image index with its top-left corner at point; blended, it is drawn at half strength the
    // way a highlighted row shows its images.
    void Draw(QPainter &painter, int index, const QPoint &point, bool blend = false, int overlay = 0) const;

    // Called with the index whenever GetImage() or Draw() is asked for an image the list does not hold.
    void SetMissHandler(std::function<void(int index)> handler) { m_onMiss = std::move(handler); }

private:
    QPixmap m_strip;
    QSize m_imageSize;
    int m_count = 0;
    int m_overlays[4] = {-1, -1, -1, -1};
    std::function<void(int index)> m_onMiss;
};
