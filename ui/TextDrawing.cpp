/*
 * Shortens text to a pixel width and draws it in cells, and makes bold fonts and opaque copies of
 * images. Fitting and drawing share MARGIN, so the room left by the one is the room the other
 * leaves free.
 */
#include "ui/TextDrawing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int MARGIN = 2;

} // namespace

bool FitTextToWidth(const QFontMetrics &metrics, QString &text, int width)
{
    const int available = width - 2 * MARGIN;

    // A beginning that is too wide, found by doubling from a short one: long descriptions in narrow
    // cells are common, and only about twice what fits is ever measured.
    qsizetype tooLong = 16;
    for (;;) {
        if (tooLong >= text.size()) {
            if (metrics.horizontalAdvance(text) <= available)
                return true;
            tooLong = text.size();
            break;
        }
        if (metrics.horizontalAdvance(text.left(tooLong)) > available)
            break;
        tooLong *= 2;
    }

    // The longest beginning that fits together with the ellipsis.
    const QString ellipsis = u"..."_s;
    const int ellipsisWidth = metrics.horizontalAdvance(ellipsis);
    qsizetype fits = 0;
    // Throughout, fits characters go with the ellipsis (or fits is 0) and tooLong characters do
    // not. With 10 pixels a character, 100 characters and a width of 254, 250 are available:
    // doubling stops at 32, and the search ends at 22, as 220 + 30 = 250.
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) + ellipsisWidth <= available)
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits; // never cut a character in half
    if (fits == 0)
        return false;
    text = text.left(fits) + ellipsis;
    return true;
}

void DrawTextWithEllipsis(QPainter &painter, const QString &text, const QRect &rect, unsigned flags)
{
    QString fitted = text;
    // The result can be ignored: text that could not be shortened is drawn whole and cut by the
    // clip.
    FitTextToWidth(painter.fontMetrics(), fitted, rect.width());

    QRect textRect = rect;
    Qt::Alignment alignment = Qt::AlignVCenter;
    if (flags & DTE_ALIGN_CENTER) {
        alignment |= Qt::AlignHCenter;
    } else if (flags & DTE_ALIGN_RIGHT) {
        alignment |= Qt::AlignRight;
        textRect.adjust(0, 0, -MARGIN, 0);
    } else {
        alignment |= Qt::AlignLeft;
        textRect.adjust(MARGIN, 0, 0, 0);
    }

    painter.save();
    painter.fillRect(rect, painter.background());
    // Intersecting keeps a clip the caller has set, which a plain replacement would widen.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(textRect, int(alignment), fitted);
    painter.restore();
}

QFont CreateBoldFontForWindow(const QWidget *window)
{
    QFont font;
    if (window) {
        font = window->font();
    } else {
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(13);
    }
    font.setBold(true);
    return font;
}

QPixmap CreateImageBitmap(const QWidget *window, const QPixmap &image)
{
    if (image.isNull())
        return {};
    const QPalette palette = window ? window->palette() : QApplication::palette();
    QPixmap bitmap(image.size());
    // size() counts device pixels, so the ratio has to be copied as well: a 32-pixel image of
    // ratio 2 would otherwise be drawn 16 pixels wide, in one corner of the bitmap.
    bitmap.setDevicePixelRatio(image.devicePixelRatio());
    bitmap.fill(palette.color(QPalette::Base));
    QPainter painter(&bitmap);
    painter.drawPixmap(0, 0, image);
    return bitmap;
}
