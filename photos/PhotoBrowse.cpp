/*
 * Holds the index and rectangle arithmetic of photo browsing, free of widgets and state. Stepping
 * and the counter both rely on ClampPhotoIndex for indexes that may be out of range.
 */
#include "photos/PhotoBrowse.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CANVAS_MARGIN = 10;

} // namespace

int ClampPhotoIndex(int index, int count)
{
    if (count <= 0 || index < 0)
        return 0;
    return index >= count ? count - 1 : index;
}

// Wraps at both ends: with 3 photos, forward from index 2 gives 0 and back from 0 gives 2.
int StepPhotoIndex(int index, int count, bool forward)
{
    if (count <= 1)
        return ClampPhotoIndex(index, count);
    if (forward)
        return index + 1 >= count ? 0 : index + 1;
    return index <= 0 ? count - 1 : index - 1;
}

QString PhotoCounterText(int index, int count)
{
    if (count <= 0)
        return u"0/0"_s;
    return u"%1/%2"_s.arg(ClampPhotoIndex(index, count) + 1).arg(count);
}

QRect FitPhotoRect(const QSize &picture, const QRect &canvas)
{
    const qint64 roomWidth = canvas.width() - 2 * CANVAS_MARGIN;
    const qint64 roomHeight = canvas.height() - 2 * CANVAS_MARGIN;
    if (picture.isEmpty() || roomWidth <= 0 || roomHeight <= 0)
        return {};
    qint64 width = picture.width();
    qint64 height = picture.height();
    // Height is fitted first, then width; the second step only shrinks, so the height still fits.
    // On a 420 x 220 canvas the room is 400 x 200: a 4000 x 1000 picture becomes 800 x 200, then
    // 400 x 100, placed at 10, 60.
    if (height > roomHeight) {
        width = width * roomHeight / height;
        height = roomHeight;
    }
    if (width > roomWidth) {
        height = height * roomWidth / width;
        width = roomWidth;
    }
    return {canvas.x() + int((canvas.width() - width) / 2),
        canvas.y() + int((canvas.height() - height) / 2),
        int(width),
        int(height)};
}
