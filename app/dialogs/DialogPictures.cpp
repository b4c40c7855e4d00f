/*
 * Draws the dialogs' pictures with QPainter instead of loading image files. Each public function
 * gets a transparent pixmap from Blank, paints on it in logical pixels and returns it; DrawShield
 * and DrawSheet are the shared shapes, scaled to the rectangle they are given. What is drawn later
 * covers what is there, so the order of the calls decides what lies in front.
 */
#include "app/dialogs/DialogPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "core/records/AppInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace DialogPictures {

namespace {

    const QColor kDeep(0x1d, 0x4e, 0x6b);
    const QColor kLight(0x3f, 0x8c, 0xb0);
    const QColor kAmber(0xf2, 0xa9, 0x00);
    const QColor kInk(0x33, 0x3b, 0x45);
    const QColor kPaper(0xfb, 0xfb, 0xf8);

    // The size is in logical pixels: 40 x 40 at a ratio of 1.5 makes 60 x 60 device pixels, and a
    // painter still works in 0 to 40. The ratio has to be set before a painter is opened on the
    // pixmap. The fill matters because a new pixmap's content is undefined.
    QPixmap Blank(int width, int height, qreal pixelRatio)
    {
        QPixmap pixmap(qRound(width * pixelRatio), qRound(height * pixelRatio));
        pixmap.setDevicePixelRatio(pixelRatio);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }

    // The outline runs clockwise from the top centre to the right shoulder, down to the tip and
    // back up the left side with mirrored control points, so a change on one side needs its mirror
    // on the other. The points are fractions of r, which lets the same shape serve the splash and
    // a list icon.
    void DrawShield(QPainter &p, const QRectF &r, bool flat)
    {
        QPainterPath shield;
        shield.moveTo(r.center().x(), r.top());
        shield.cubicTo(r.center().x() + r.width() * 0.25,
            r.top() + r.height() * 0.08,
            r.right(),
            r.top() + r.height() * 0.1,
            r.right(),
            r.top() + r.height() * 0.12);
        shield.cubicTo(r.right(),
            r.top() + r.height() * 0.6,
            r.center().x() + r.width() * 0.2,
            r.bottom() - r.height() * 0.1,
            r.center().x(),
            r.bottom());
        shield.cubicTo(r.center().x() - r.width() * 0.2,
            r.bottom() - r.height() * 0.1,
            r.left(),
            r.top() + r.height() * 0.6,
            r.left(),
            r.top() + r.height() * 0.12);
        shield.cubicTo(r.left(),
            r.top() + r.height() * 0.1,
            r.center().x() - r.width() * 0.25,
            r.top() + r.height() * 0.08,
            r.center().x(),
            r.top());
        // The outline never gets thinner than one pixel: a width of 76 gives 3.04, while the list
        // icon's width of 8 would give 0.32 and is raised to 1.
        p.setPen(QPen(kPaper, std::max(1.0, r.width() * 0.04)));
        if (flat) {
            p.setBrush(kLight);
        } else {
            QLinearGradient fill(r.topLeft(), r.bottomRight());
            fill.setColorAt(0, kLight);
            fill.setColorAt(1, kDeep);
            p.setBrush(fill);
        }
        p.drawPath(shield);
        p.setPen(QPen(kAmber, r.width() * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.5),
            QPointF(r.left() + r.width() * 0.45, r.top() + r.height() * 0.66),
            QPointF(r.left() + r.width() * 0.74, r.top() + r.height() * 0.32)}));
    }

    void DrawSheet(QPainter &p, const QRectF &r)
    {
        // The fold takes the same length along the top and down the right side, so the cut is at
        // 45 degrees; the polyline further down draws the turned corner inside it.
        const qreal fold = r.width() * 0.28;
        QPainterPath sheet;
        sheet.moveTo(r.topLeft());
        sheet.lineTo(r.right() - fold, r.top());
        sheet.lineTo(r.right(), r.top() + fold);
        sheet.lineTo(r.bottomRight());
        sheet.lineTo(r.bottomLeft());
        sheet.closeSubpath();
        p.setPen(QPen(kInk, std::max(1.0, r.width() / 24)));
        p.setBrush(kPaper);
        p.drawPath(sheet);
        p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()),
            QPointF(r.right() - fold, r.top() + fold),
            QPointF(r.right(), r.top() + fold)}));
        p.setPen(QPen(kLight, std::max(1.0, r.width() / 16)));
        for (int line = 0; line < 3; ++line) {
            const qreal y = r.top() + r.height() * (0.45 + line * 0.16);
            p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.18, y));
        }
    }

} // namespace

QPixmap Splash(bool fewColours, qreal pixelRatio)
{
    QPixmap pixmap = Blank(SPLASH_WIDTH, SPLASH_HEIGHT, pixelRatio);
    QPainter p(&pixmap);
    // Antialiasing would blend edges into in-between shades, which a display of few colours shows
    // badly; the flat backdrop, flat shield and opaque bottom strip follow the same rule.
    p.setRenderHint(QPainter::Antialiasing, !fewColours);
    const QRectF all(0, 0, SPLASH_WIDTH, SPLASH_HEIGHT);
    if (fewColours) {
        p.fillRect(all, kDeep);
    } else {
        QLinearGradient sky(all.topLeft(), all.bottomRight());
        sky.setColorAt(0, kDeep);
        sky.setColorAt(1, kDeep.darker(160));
        p.fillRect(all, sky);
        // Faint rings behind the mark: the "levels" of a risk map.
        p.setPen(QPen(QColor(255, 255, 255, 28), 14));
        // The radii are 40, 80, 120 and 160; the two largest run over the picture's edge and are
        // clipped. The painter has no brush yet, so the rings stay open.
        for (int ring = 1; ring <= 4; ++ring)
            p.drawEllipse(QPointF(300, 120), 40.0 * ring, 40.0 * ring);
    }
    DrawShield(p, QRectF(262, 62, 76, 92), fewColours);

    QString name;
    int major = 0, minor = 0;
    GetAppInfo().GetVersionInfo(&name, &major, &minor, nullptr, nullptr, nullptr, nullptr);
    QFont title(u"DejaVu Sans"_s);
    // Pixel sizes tie the text to the fixed picture rather than to the screen's font resolution.
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 70, 230, 50), Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont subtitle(u"DejaVu Sans"_s);
    subtitle.setPixelSize(14);
    p.setFont(subtitle);
    p.setPen(kAmber);
    p.drawText(QRectF(30, 120, 230, 22), Qt::AlignLeft | Qt::AlignVCenter, u"Risk assessment workbench"_s);
    p.setPen(QColor(0xd8, 0xe6, 0xee));
    p.drawText(QRectF(30, 142, 230, 22), Qt::AlignLeft | Qt::AlignVCenter, u"Version %1.%2"_s.arg(major).arg(minor));

    p.fillRect(QRectF(0, SPLASH_HEIGHT - 36, SPLASH_WIDTH, 36), QColor(0, 0, 0, fewColours ? 255 : 70));
    QFont small(u"DejaVu Sans"_s);
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0xd8, 0xe6, 0xee));
    p.drawText(
        QRectF(30, SPLASH_HEIGHT - 36, SPLASH_WIDTH - 60, 36), Qt::AlignLeft | Qt::AlignVCenter, u"Starting\u2026"_s);
    p.drawText(
        QRectF(30, SPLASH_HEIGHT - 36, SPLASH_WIDTH - 60, 36), Qt::AlignRight | Qt::AlignVCenter, u"Tarrowmere"_s);
    return pixmap;
}

QPixmap Mark(int size, qreal pixelRatio)
{
    QPixmap pixmap = Blank(size, size, pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawShield(p, QRectF(size * 0.1, size * 0.04, size * 0.8, size * 0.92), false);
    return pixmap;
}

QPixmap NewAnalysis(int size, qreal pixelRatio)
{
    QPixmap pixmap = Blank(size, size, pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSheet(p, QRectF(size * 0.12, size * 0.06, size * 0.62, size * 0.84));
    // A star of "new" at the corner.
    const QPointF c(size * 0.74, size * 0.74);
    // At size 40 the disc is centred at 29.6 with a radius of 8, over the sheet's lower right
    // corner, and the white plus reaches 4 to each side of the centre.
    const qreal r = size * 0.2;
    p.setPen(QPen(kInk, std::max(1.0, size / 32.0)));
    p.setBrush(kAmber);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::white, size / 12.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - r * 0.5, c.y()), QPointF(c.x() + r * 0.5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r * 0.5), QPointF(c.x(), c.y() + r * 0.5));
    return pixmap;
}

QPixmap OpenAnalysis(int size, qreal pixelRatio)
{
    QPixmap pixmap = Blank(size, size, pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(QPen(kInk, std::max(1.0, s / 32)));
    p.setBrush(QColor(0xe0, 0xb4, 0x4c));
    QPainterPath back;
    back.moveTo(s * 0.06, s * 0.86);
    back.lineTo(s * 0.06, s * 0.2);
    back.lineTo(s * 0.36, s * 0.2);
    back.lineTo(s * 0.44, s * 0.3);
    back.lineTo(s * 0.86, s * 0.3);
    back.lineTo(s * 0.86, s * 0.86);
    back.closeSubpath();
    p.drawPath(back);
    // The sheet goes between the folder's back and its front: it reaches down to 0.66 of the size
    // while the front begins at 0.44, so its lower part is hidden and it seems to stand in the
    // folder.
    DrawSheet(p, QRectF(s * 0.22, s * 0.1, s * 0.5, s * 0.56));
    p.setBrush(QColor(0xf4, 0xcd, 0x6a));
    p.drawPolygon(QPolygonF({QPointF(s * 0.06, s * 0.86),
        QPointF(s * 0.2, s * 0.44),
        QPointF(s * 0.96, s * 0.44),
        QPointF(s * 0.86, s * 0.86)}));
    return pixmap;
}

QPixmap AnalysisFile()
{
    QPixmap pixmap = Blank(20, 16, 1.0);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets put one-pixel outlines on whole pixels, which keeps them sharp with
    // antialiasing on. The shield overlaps the sheet's lower right part and is filled flat.
    DrawSheet(p, QRectF(2.5, 0.5, 11, 15));
    DrawShield(p, QRectF(10.5, 5.5, 8, 10), true);
    return pixmap;
}

} // namespace DialogPictures
