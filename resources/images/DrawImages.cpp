// Draws the program's image strips and icons as PNG files with alpha into the folder given on the
// command line. The PNGs are kept in the repository; run this again after changing a drawing:
//   cmake --build build --target quill_draw_images && build/resources/quill_draw_images resources/images

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Glyph = std::function<void(QPainter &, const QRectF &)>;

// The shared outline colour of the glyphs. Film writes the same value out for its fill, so a
// change here does not reach that fill.
const QColor kInk(0x33, 0x3b, 0x45);

// Sizes follow the shorter side s, so the figure keeps its proportions in a wide cell. With s = 16
// the head has a radius of 3.2 and ends 7.68 below the top, while the curve of the shoulders peaks
// near 9.9, which leaves a gap between them.
void Person(QPainter &p, const QRectF &r, const QColor &colour)
{
    const qreal s = std::min(r.width(), r.height());
    const QPointF c = r.center();
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(c.x(), r.top() + s * 0.28), s * 0.2, s * 0.2);
    QPainterPath body;
    body.moveTo(c.x() - s * 0.36, r.bottom() - 0.5);
    body.cubicTo(c.x() - s * 0.36, c.y(), c.x() + s * 0.36, c.y(), c.x() + s * 0.36, r.bottom() - 0.5);
    body.closeSubpath();
    p.drawPath(body);
}

// The board is inset by a fifth on each side, which leaves room for the tick to stick out on the
// right. Its clip and its lines have fixed sizes, so the drawing suits cells of about 16 pixels in
// height.
void Clipboard(QPainter &p, const QRectF &r, bool ticked)
{
    const QRectF board = r.adjusted(r.width() * 0.2, 1.5, -r.width() * 0.2, -0.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xf4, 0xe3, 0xb5));
    p.drawRoundedRect(board, 1.5, 1.5);
    p.setBrush(QColor(0x8a, 0x94, 0xa0));
    p.drawRect(QRectF(board.center().x() - 2.5, board.top() - 1, 5, 3));
    p.setPen(QPen(QColor(0x7a, 0x6a, 0x48), 1));
    for (int k = 0; k < 3; ++k) {
        // In a cell 16 high the board starts at 1.5, so the lines fall at 6.5, 9.5 and 12.5: on
        // pixel centres, where a pen one pixel wide stays sharp.
        const qreal y = board.top() + 5 + k * 3;
        p.drawLine(QPointF(board.left() + 2.5, y), QPointF(board.right() - 2.5, y));
    }
    // The tick comes last so that it lies over the board and its lines.
    if (ticked) {
        p.setPen(QPen(QColor(0x1f, 0x8a, 0x3c), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(board.left() + 1, board.center().y() + 1),
            QPointF(board.center().x() - 0.5, board.bottom() - 2),
            QPointF(board.right() + 1.5, board.top() + 3)}));
    }
}

void Warning(QPainter &p, const QRectF &r)
{
    // One pixel is taken off so that half of the pen's width fits on either side of the triangle.
    const qreal s = std::min(r.width(), r.height()) - 1;
    const QPointF c = r.center();
    QPolygonF triangle(
        {QPointF(c.x(), c.y() - s / 2), QPointF(c.x() + s / 2, c.y() + s / 2), QPointF(c.x() - s / 2, c.y() + s / 2)});
    p.setPen(QPen(QColor(0x7a, 0x4a, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf6, 0xc3, 0x22));
    p.drawPolygon(triangle);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), c.y() - s * 0.15), QPointF(c.x(), c.y() + s * 0.2));
    // The dot of the exclamation mark is a single point; the round cap of the 1.6 pen set above
    // gives it its size.
    p.drawPoint(QPointF(c.x(), c.y() + s * 0.37));
}

// The front starts 3 pixels below the top and the lid fills that space, slanting 3 pixels to the
// right to suggest depth. The lid's right corner ends half a pixel beyond r, which the side margin
// of ItemSet takes up.
void Box(QPainter &p, const QRectF &r, const QColor &colour)
{
    const QRectF b = r.adjusted(2.5, 3.5, -2.5, -0.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawRect(b.adjusted(0, 3, 0, 0));
    // The lid is derived from the front's colour, 30 percent lighter, so a caller gives one colour
    // only.
    p.setBrush(colour.lighter(130));
    p.drawPolygon(QPolygonF({b.topLeft() + QPointF(0, 3),
        b.topLeft() + QPointF(3, 0),
        b.topRight() + QPointF(3, 0),
        b.topRight() + QPointF(0, 3)}));
}

// Sixteen points at steps of 22.5 degrees alternate between an outer and an inner radius, which
// makes eight teeth. With s = 16 the radii are 7.68 and 5.76.
void Gear(QPainter &p, const QRectF &r, const QColor &colour)
{
    const qreal s = std::min(r.width(), r.height());
    const QPointF c = r.center();
    QPainterPath gear;
    for (int k = 0; k < 16; ++k) {
        const qreal angle = k * M_PI / 8;
        const qreal radius = (k % 2 == 0) ? s * 0.48 : s * 0.36;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        k == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    // The circle is a second subpath inside the first. Under the path's default odd-even fill it
    // becomes a hole through which the background shows; a winding fill could close it.
    gear.addEllipse(c, s * 0.14, s * 0.14);
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawPath(gear);
}

// A machine: a housing with a coloured panel and a mark that tells its type.
void Machine(QPainter &p, const QRectF &r, int type)
{
    // ItemGlyph calls this for kinds 14 to 16 with kind - 6, so types 8, 9 and 10 are drawn and
    // take the last three colours.
    static const QColor colours[] = {QColor(0x4a, 0x7f, 0xc1),
        QColor(0xd0, 0x6b, 0x2c),
        QColor(0x3d, 0x9a, 0x6b),
        QColor(0x8e, 0x5b, 0xb5),
        QColor(0xc2, 0x3b, 0x4a),
        QColor(0x2e, 0x9c, 0xa8),
        QColor(0x9a, 0x8a, 0x2e),
        QColor(0x6b, 0x6f, 0x78),
        QColor(0xb5, 0x4a, 0x8e),
        QColor(0x3f, 0x5a, 0x9e),
        QColor(0x7d, 0x9a, 0x3d)};
    // The remainder keeps a type above 10 inside the table. A negative type would not be caught,
    // and ItemGlyph handles the kinds below 6 before it gets here.
    const QColor colour = colours[type % 11];
    const QRectF housing = r.adjusted(2.5, 2.5, -2.5, -1.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xdd, 0xe2, 0xe8));
    p.drawRect(housing);
    p.setBrush(colour);
    p.drawRect(QRectF(housing.left() + 2, housing.top() + 2, housing.width() - 4, housing.height() * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // One to four squares tell the types apart without colour: type 8 gets one, type 9 two and
    // type 10 three. The "<=" is what gives remainder 0 its one square.
    for (int k = 0; k <= type % 4; ++k)
        p.drawRect(QRectF(housing.left() + 2 + k * 3, housing.bottom() - 4, 2, 2));
}

// The state changes only the fill, so the active and the inactive picture have the same outline
// and can replace each other without a jump. The spout is 3 pixels wide and its left side ends 2
// pixels higher, for a slanted mouth.
void Funnel(QPainter &p, const QRectF &r, bool active)
{
    const QRectF f = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(kInk, 1));
    p.setBrush(active ? QColor(0x2f, 0x80, 0xd0) : QColor(0xe8, 0xec, 0xf0));
    p.drawPolygon(QPolygonF({f.topLeft(),
        f.topRight(),
        QPointF(f.center().x() + 1.5, f.center().y()),
        QPointF(f.center().x() + 1.5, f.bottom()),
        QPointF(f.center().x() - 1.5, f.bottom() - 2),
        QPointF(f.center().x() - 1.5, f.center().y())}));
}

// The lens sits up and left of the middle so that the handle has room towards the lower right
// corner. With s = 20 its centre is at 8.4 and its radius is 5.6.
void Magnifier(QPainter &p, const QRectF &r, bool zoomed)
{
    const qreal s = std::min(r.width(), r.height());
    const QPointF c(r.left() + s * 0.42, r.top() + s * 0.42);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just at the rim, 0.283 s from the centre against a radius of 0.28 s, and
    // is drawn first so that the lens covers its round end.
    p.drawLine(QPointF(c.x() + s * 0.2, c.y() + s * 0.2), QPointF(r.right() - 2, r.bottom() - 2));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xdc, 0xee, 0xfb));
    p.drawEllipse(c, s * 0.28, s * 0.28);
    p.setPen(QPen(kInk, 1.4));
    p.drawLine(QPointF(c.x() - s * 0.14, c.y()), QPointF(c.x() + s * 0.14, c.y()));
    // The horizontal stroke alone reads as a minus; the second one turns it into a plus when
    // zoomed is set.
    if (zoomed)
        p.drawLine(QPointF(c.x(), c.y() - s * 0.14), QPointF(c.x(), c.y() + s * 0.14));
}

// The page is inset by a fifth on each side and has its upper right corner cut by 4 pixels.
// LibraryFile lays its marks over the corners, so the band that carries the colour sits in the
// lower middle.
void Document(QPainter &p, const QRectF &r, const QColor &band)
{
    const QRectF d = r.adjusted(r.width() * 0.2, 1.5, -r.width() * 0.2, -1.5);
    QPainterPath page;
    page.moveTo(d.topLeft());
    page.lineTo(d.right() - 4, d.top());
    page.lineTo(d.right(), d.top() + 4);
    page.lineTo(d.bottomRight());
    page.lineTo(d.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // The band starts 40 percent above the lower edge and is 25 percent high, which leaves 15
    // percent of white below it. The inset at the sides keeps it off the outline.
    p.drawRect(QRectF(d.left() + 1, d.bottom() - d.height() * 0.4, d.width() - 1.5, d.height() * 0.25));
}

// The tab is drawn first and is 3 pixels high, while the body starts 2 pixels below it and covers
// its lower edge, so the two look joined. Outline and tab are darker shades of the one colour
// given.
void Folder(QPainter &p, const QRectF &r, const QColor &colour)
{
    const QRectF f = r.adjusted(1.5, 3.5, -1.5, -2.5);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour.darker(110));
    p.drawRect(QRectF(f.left(), f.top(), f.width() * 0.45, 3));
    p.setBrush(colour);
    p.drawRect(f.adjusted(0, 2, 0, 0));
}

// Ten points at steps of 36 degrees alternate between the full radius and 45 percent of it. The
// half pixel taken off s leaves room for the pen: in a 9 by 9 rectangle the radii are 4 and 1.8.
void Star(QPainter &p, const QRectF &r, const QColor &colour)
{
    const QPointF c = r.center();
    const qreal s = std::min(r.width(), r.height()) / 2 - 0.5;
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        // The y axis points down, so the start at minus 90 degrees puts the first tip at the top.
        const qreal angle = -M_PI / 2 + k * M_PI / 5;
        const qreal radius = k % 2 == 0 ? s : s * 0.45;
        star << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPolygon(star);
}

void Camera(QPainter &p, const QRectF &r)
{
    // The body begins 30 percent down, which leaves space for the viewfinder above it. In a 20 by
    // 20 cell it is 11.5 high and the lens has a radius of 3.68.
    const QRectF body = r.adjusted(1.5, r.height() * 0.3, -1.5, -2.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x55, 0x5d, 0x68));
    p.drawRoundedRect(body, 2, 2);
    p.drawRect(QRectF(body.left() + 3, body.top() - 2.5, 5, 2.5));
    p.setBrush(QColor(0xa8, 0xd4, 0xf5));
    p.drawEllipse(body.center(), body.height() * 0.32, body.height() * 0.32);
}

// Box, tick and the tick's pen all follow s, so one drawing serves both sizes: a 16 pixel cell
// gives s = 12 and a tick about 2 wide, a 20 pixel cell gives s = 16 and about 2.7. The two flags
// are independent, pressed changing the fill and checked adding the tick.
void CheckBox(QPainter &p, const QRectF &r, bool checked, bool pressed)
{
    const qreal s = std::min(r.width(), r.height()) - 4;
    const QRectF b(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.setPen(QPen(QColor(0x4f, 0x5b, 0x69), 1));
    p.setBrush(pressed ? QColor(0xc9, 0xd6, 0xe3) : Qt::white);
    p.drawRoundedRect(b, 1.5, 1.5);
    if (checked) {
        p.setPen(QPen(QColor(0x1d, 0x5f, 0xa8), s * 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(b.left() + s * 0.22, b.top() + s * 0.52),
            QPointF(b.left() + s * 0.43, b.top() + s * 0.74),
            QPointF(b.left() + s * 0.8, b.top() + s * 0.26)}));
    }
}

void Question(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x1d, 0x5f, 0xa8), 1));
    p.setBrush(QColor(0x2f, 0x80, 0xd0));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    // The letter follows the height: 11 pixels in the 15 pixel button image, 15 in the 20 pixel
    // circle of the help icon. If the named font is not installed Qt takes another, and the letter
    // then looks different.
    font.setPixelSize(int(r.height() * 0.75));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, u"?"_s);
}

// The frame takes the middle 60 percent of the height, so it is 9 high in a 15 pixel cell and 18
// in one of 30. The white triangle grows in height with it but keeps its width of 5 pixels.
void Film(QPainter &p, const QRectF &r)
{
    const QRectF f = r.adjusted(0.5, r.height() * 0.2, -0.5, -r.height() * 0.2);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x33, 0x3b, 0x45));
    p.drawRoundedRect(f, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(f.center().x() - 2, f.top() + 2),
        QPointF(f.center().x() + 3, f.center().y()),
        QPointF(f.center().x() - 2, f.bottom() - 2)}));
}

void Badge(QPainter &p, const QRectF &r, const QColor &colour, const QString &text)
{
    const qreal s = std::min(r.width(), r.height());
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), s * 0.2, s * 0.2);
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    // The lower limit of 7 keeps numbers legible in low cells: a height of 16 would give 6 and is
    // raised to 7, while 20 gives 8 and 35 gives 14.
    font.setPixelSize(std::max(7, int(s * 0.42)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

// The sub-process types, each in the shape of its flow-chart symbol so that they differ without colour:
// other, operation, transport, inspection, delay, storage, document.
void SubProcess(QPainter &p, const QRectF &r, int type)
{
    const QRectF b = r.adjusted(2.5, 1.5, -2.5, -1.5);
    const QPointF c = b.center();
    // The margins differ, so s is taken from what they leave: an analysis item of 16 by 16 gives s
    // = 11, a lean button of 22 by 20 gives s = 17.
    const qreal s = std::min(b.width(), b.height());
    p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Types 1 to 6 have a case each, and 0 falls to the default, as would a number out of range,
    // so that something is drawn for it.
    switch (type) {
    case 1: // operation: a circle
        p.setBrush(QColor(0x3d, 0x9a, 0x6b));
        p.drawEllipse(c, s / 2, s / 2);
        break;
    case 2: // transport: an arrow
        p.setBrush(QColor(0x2f, 0x80, 0xd0));
        // The seven points run clockwise from the upper left of the shaft. The shaft is 0.4 s
        // thick and the head uses the full height of b.
        p.drawPolygon(QPolygonF({QPointF(b.left(), c.y() - s * 0.2),
            QPointF(c.x() + 1, c.y() - s * 0.2),
            QPointF(c.x() + 1, b.top()),
            QPointF(b.right(), c.y()),
            QPointF(c.x() + 1, b.bottom()),
            QPointF(c.x() + 1, c.y() + s * 0.2),
            QPointF(b.left(), c.y() + s * 0.2)}));
        break;
    case 3: // inspection: a square
        p.setBrush(QColor(0xd0, 0x6b, 0x2c));
        p.drawRect(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
        break;
    case 4: { // delay: a D
        QPainterPath d;
        // The rectangle covers the left half of the ellipse. With the default odd-even fill that
        // overlap would be a hole; winding fill keeps it solid.
        d.setFillRule(Qt::WindingFill);
        d.addRect(QRectF(c.x() - s / 2, c.y() - s / 2, s / 2, s));
        d.addEllipse(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
        p.setBrush(QColor(0xc2, 0x3b, 0x4a));
        // Simplifying merges the two shapes into one outline, since the pen would otherwise draw
        // the edges inside the D as well.
        p.drawPath(d.simplified());
        break;
    }
    case 5: // storage: a triangle standing on its point
        p.setBrush(QColor(0x8e, 0x5b, 0xb5));
        p.drawPolygon(QPolygonF(
            {QPointF(c.x() - s / 2 - 1, b.top()), QPointF(c.x() + s / 2 + 1, b.top()), QPointF(c.x(), b.bottom())}));
        break;
    case 6: { // document: a page with a wavy lower edge
        QPainterPath page;
        page.moveTo(c.x() - s * 0.4, b.top());
        page.lineTo(c.x() + s * 0.4, b.top());
        page.lineTo(c.x() + s * 0.4, b.bottom() - 2);
        // One control point lies above the lower edge and the other below it, which bends the
        // curve into a wave. The sides end at different heights, 2 and 1 pixels above the bottom,
        // to match its two ends.
        page.cubicTo(
            c.x() + s * 0.1, b.bottom() - 5, c.x() - s * 0.1, b.bottom() + 1.5, c.x() - s * 0.4, b.bottom() - 1);
        page.closeSubpath();
        p.setBrush(QColor(0x2e, 0x9c, 0xa8));
        p.drawPath(page);
        p.setPen(QPen(Qt::white, 1));
        for (int k = 0; k < 2; ++k)
            p.drawLine(
                QPointF(c.x() - s * 0.25, b.top() + 3.5 + k * 3), QPointF(c.x() + s * 0.25, b.top() + 3.5 + k * 3));
        break;
    }
    // The hexagon spans s from left to right, its upper and lower sides being half as long.
    default: // other: a hexagon
        p.setBrush(QColor(0x8a, 0x94, 0xa0));
        p.drawPolygon(QPolygonF({QPointF(c.x() - s * 0.25, b.top()),
            QPointF(c.x() + s * 0.25, b.top()),
            QPointF(c.x() + s / 2, c.y()),
            QPointF(c.x() + s * 0.25, b.bottom()),
            QPointF(c.x() - s * 0.25, b.bottom()),
            QPointF(c.x() - s / 2, c.y())}));
        break;
    }
}

// A hazard category: a folder holding hazards, the warning sign on its front.
void Category(QPainter &p, const QRectF &r)
{
    Folder(p, r, QColor(0xf2, 0xc1, 0x4e));
    // The sign comes after the folder so that it lies on its front. Its 9 pixel square gives
    // Warning an s of 8, small enough to leave the folder's tab visible.
    Warning(p, QRectF(r.center().x() - 4, r.center().y() - 2.5, 9, 9));
}

// The marks of library files: a padlock for a locked file, a pencil struck through for a read-only one, a
// star for the active checklist or the default system and a tick for the system the analysis holds.
void Padlock(QPainter &p, const QRectF &r)
{
    // The lock has a fixed size and is placed from the lower right corner, the corner that
    // ReadOnlyMark uses too. LibraryFile draws at most one of them.
    const QRectF body(r.right() - 8.5, r.bottom() - 6.5, 8, 6);
    p.setPen(QPen(QColor(0x5a, 0x46, 0x10), 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a circle, running from
    // the right over the top to the left: the shackle.
    p.drawArc(QRectF(body.left() + 1.5, body.top() - 4, 5, 7), 0, 180 * 16);
    p.setPen(QPen(QColor(0x5a, 0x46, 0x10), 1));
    p.setBrush(QColor(0xe0, 0xa8, 0x20));
    p.drawRect(body);
}

void ReadOnlyMark(QPainter &p, const QRectF &r)
{
    // The thick grey stroke rises to the right and the thin red one crosses it within the same 7
    // pixel square. The red one is drawn second so that it strikes through the other.
    const QPointF from(r.right() - 8, r.bottom() - 1), to(r.right() - 1, r.bottom() - 8);
    p.setPen(QPen(QColor(0x55, 0x5d, 0x68), 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(0xc2, 0x1b, 0x2a), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.right() - 8, r.bottom() - 8), QPointF(r.right() - 1, r.bottom() - 1));
}

// The disc takes the upper left corner, where LibraryFile puts the star for row 0, so a file shows
// one or the other. Its white outline sets it off from the document beneath.
void HeldMark(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0x1f, 0x8a, 0x3c));
    const QPointF c(r.left() + 4.5, r.top() + 4.5);
    p.drawEllipse(c, 4, 4);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({c + QPointF(-2, 0), c + QPointF(-0.5, 1.5), c + QPointF(2, -1.5)}));
}

// A library file: its document with the mark of its row (0 active or default, 1 other, 2 held by the
// analysis) and of its security column (0 writable, 1 read-only, 2 locked).
void LibraryFile(QPainter &p, const QRectF &r, const QColor &band, int row, int security)
{
    // The document goes first and the marks on top of it. The row decides the upper left corner
    // and the security the lower right, so they combine freely; row 1 with security 0 shows the
    // plain document.
    Document(p, r, band);
    if (row == 0)
        Star(p, QRectF(r.left() + 0.5, r.top(), 9, 9), QColor(0xf6, 0xc3, 0x22));
    else if (row == 2)
        HeldMark(p, r);
    if (security == 1)
        ReadOnlyMark(p, r);
    else if (security == 2)
        Padlock(p, r);
}

// The analysis-item images: 17 kinds.
Glyph ItemGlyph(int kind)
{
    // The number of a kind is its place in the strip: 0 to 5 and 13 have pictures of their own, 6
    // to 12 are sub-process types 0 to 6, and 14 to 16 are machine types 8 to 10. Changing the
    // order here changes what each position shows.
    switch (kind) {
    case 0:
        return [](QPainter &p, const QRectF &r) { Person(p, r, QColor(0x6f, 0xa8, 0xdc)); };
    case 1:
        return [](QPainter &p, const QRectF &r) { Clipboard(p, r, false); };
    case 2:
        return [](QPainter &p, const QRectF &r) { Clipboard(p, r, true); };
    case 3:
        return [](QPainter &p, const QRectF &r) { Warning(p, r); };
    case 4:
        return [](QPainter &p, const QRectF &r) { Box(p, r, QColor(0xc8, 0x93, 0x5a)); };
    case 5:
        return [](QPainter &p, const QRectF &r) { Gear(p, r, QColor(0x8a, 0x9b, 0xb0)); };
    case 13:
        return [](QPainter &p, const QRectF &r) { Category(p, r); };
    default:
        if (kind >= 6 && kind < 13)
            return [kind](QPainter &p, const QRectF &r) { SubProcess(p, r, kind - 6); };
        return [kind](QPainter &p, const QRectF &r) { Machine(p, r, kind - 6); };
    }
}

// Temporary items carry an orange corner mark; hidden ones are faded.
QImage ItemSet(const QSize &size, bool temporary, bool hidden)
{
    // Seventeen cells side by side must match the kinds that ItemGlyph knows and the offsets at
    // which main joins the four sets.
    QImage strip(size.width() * 17, size.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int kind = 0; kind < 17; ++kind) {
        QImage cell(size, QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size starts with undefined pixels, so it has to be cleared before
        // anything is painted on it.
        cell.fill(Qt::transparent);
        {
            // The inner block ends this painter before the cell is copied to the strip, so the
            // picture is complete by then.
            QPainter p(&cell);
            p.setRenderHint(QPainter::Antialiasing);
            // Two pixels are left free on either side, so a 20 by 16 cell gives the glyph a square
            // of 16 by 16.
            ItemGlyph(kind)(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 0, -2, 0));
            if (temporary) {
                p.setPen(QPen(Qt::white, 1));
                p.setBrush(QColor(0xf0, 0x8a, 0x24));
                p.drawEllipse(QPointF(size.width() - 4.5, size.height() - 4.5), 3.5, 3.5);
            }
        }
        QPainter p(&strip);
        // The fading applies to the finished cell as a whole. Drawing the shapes themselves at 40
        // percent would let those beneath show through where they overlap. The corner mark is part
        // of the cell, so it fades with it.
        if (hidden)
            p.setOpacity(0.4);
        p.drawImage(kind * size.width(), 0, cell);
    }
    return strip;
}

// All glyphs share one painter, so each sets the pen and brush it needs, and nothing clips one to
// its own cell. Glyph k gets the rectangle that starts at k times the width: the fourth of a strip
// with 20 pixel cells starts at 60.
QImage Strip(const QSize &size, const std::vector<Glyph> &glyphs)
{
    QImage strip(size.width() * int(glyphs.size()), size.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t k = 0; k < glyphs.size(); ++k)
        glyphs[k](p, QRectF(QPointF(qreal(k) * size.width(), 0), QSizeF(size)));
    return strip;
}

// make is called at once for 0 to count - 1, but the glyphs it returns are drawn later by Strip,
// so each must hold its own copy of the index.
std::vector<Glyph> Repeat(int count, const std::function<Glyph(int)> &make)
{
    std::vector<Glyph> glyphs;
    for (int k = 0; k < count; ++k)
        glyphs.push_back(make(k));
    return glyphs;
}

// Eight colours, which some callers index without a remainder: strips of eight use k and one strip
// of four uses k + 4, up to the last entry. Shortening the table would send them past its end.
const QColor kPalette[] = {QColor(0x2f, 0x80, 0xd0),
    QColor(0x3d, 0x9a, 0x6b),
    QColor(0xd0, 0x6b, 0x2c),
    QColor(0x8e, 0x5b, 0xb5),
    QColor(0xc2, 0x3b, 0x4a),
    QColor(0x2e, 0x9c, 0xa8),
    QColor(0x9a, 0x8a, 0x2e),
    QColor(0x6b, 0x6f, 0x78)};

// The splitter bar cursor: two upright bars with arrows pointing away from them, outlined in black on
// white so that it shows on any background. The hot spot is the centre.
QImage SplitterCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The bars stand at 13 to 15 and 17 to 19, evenly about the centre line at 16.
    shape.addRect(QRectF(13, 7, 2, 18));
    shape.addRect(QRectF(17, 7, 2, 18));
    QPolygonF leftArrow({QPointF(4, 16),
        QPointF(10, 10),
        QPointF(10, 14),
        QPointF(13, 14),
        QPointF(13, 18),
        QPointF(10, 18),
        QPointF(10, 22)});
    // The right arrow is the left one mirrored about x = 16, so x becomes 32 - x: the tip at 4
    // goes to 28 and the end at the bar from 13 to 19.
    QPolygonF rightArrow;
    for (const QPointF &point : leftArrow)
        rightArrow << QPointF(32 - point.x(), point.y());
    shape.addPolygon(leftArrow);
    shape.addPolygon(rightArrow);
    shape.setFillRule(Qt::WindingFill);
    // The white line is 2.5 wide and centred on the edge. The black fill then covers its inner
    // half, which leaves 1.25 pixels of white around the shape and fills the 2 pixel gap between
    // the bars.
    p.setPen(QPen(Qt::white, 2.5));
    p.drawPath(shape.simplified());
    p.fillPath(shape.simplified(), Qt::black);
    return image;
}

// The Process choice of a new analysis: parts riding a conveyor through a station, with the flow's arrow.
void ProcessPicture(QPainter &p, const QRectF &r)
{
    // The other parts are placed from the belt's upper edge. In the 56 by 40 picture it lies at
    // 28, with the parts standing on it and the arrow running below.
    const qreal beltY = r.bottom() - r.height() * 0.3;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x8a, 0x94, 0xa0));
    p.drawRoundedRect(QRectF(r.left() + 2.5, beltY, r.width() - 5, 6), 3, 3);
    p.setBrush(QColor(0xdd, 0xe2, 0xe8));
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(r.left() + 6 + k * (r.width() - 12) / 4, beltY + 3), 1.6, 1.6);
    const QRectF station(r.center().x() - r.width() * 0.16, r.top() + 3.5, r.width() * 0.32, beltY - r.top() - 5);
    p.setBrush(QColor(0x4a, 0x7f, 0xc1));
    p.drawRect(station);
    p.setBrush(QColor(0xf6, 0xc3, 0x22));
    p.drawRect(QRectF(station.left() + 3, station.top() + 3, station.width() - 6, station.height() * 0.3));
    const qreal part = r.height() * 0.22;
    // One part stands on each side, before and after the station. At 56 by 40 each is 8.8 wide,
    // from 5.5 and from 41.7, clear of the station between 19 and 37.
    for (const qreal x : {r.left() + 5.5, r.right() - 5.5 - part}) {
        p.setBrush(QColor(0xd0, 0x6b, 0x2c));
        p.drawRect(QRectF(x, beltY - part - 0.5, part, part));
    }
    p.setPen(QPen(QColor(0x1f, 0x8a, 0x3c), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal arrowY = r.bottom() - 3;
    p.drawLine(QPointF(r.left() + 6, arrowY), QPointF(r.right() - 6, arrowY));
    p.drawPolyline(QPolygonF(
        {QPointF(r.right() - 10, arrowY - 3), QPointF(r.right() - 6, arrowY), QPointF(r.right() - 10, arrowY + 3)}));
}

// The Product choice of a new analysis: one machine on its own, a housing with a guard and a gear.
void ProductPicture(QPainter &p, const QRectF &r)
{
    // The height stops 6.5 pixels above the bottom, which is where the two feet begin.
    const QRectF housing(r.left() + r.width() * 0.18, r.top() + 4.5, r.width() * 0.64, r.height() - 11);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xdd, 0xe2, 0xe8));
    p.drawRoundedRect(housing, 2, 2);
    p.setBrush(QColor(0xd0, 0x6b, 0x2c));
    p.drawRect(QRectF(housing.left() + 3, housing.top() + 3, housing.width() - 6, housing.height() * 0.28));
    // The gear is half as high as the housing and sits 2 pixels above its lower edge. With a
    // housing of 29 it measures 14.5 and stays clear of the guard.
    const qreal gear = housing.height() * 0.5;
    Gear(p, QRectF(housing.center().x() - gear / 2, housing.bottom() - gear - 2, gear, gear), QColor(0x4a, 0x7f, 0xc1));
    // Gear has left its own blue in the painter, so the brush must be set again before the feet
    // are drawn.
    p.setBrush(kInk);
    p.drawRect(QRectF(housing.left() + 2, r.bottom() - 6.5, 4, 4));
    p.drawRect(QRectF(housing.right() - 6, r.bottom() - 6.5, 4, 4));
}

// The fallbacks of the standard actions' theme icons, 24 pixels, named as the desktop themes name them.
void Arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &colour)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // d points along the arrow with a length of 4.5 and n is d turned by a right angle, so the two
    // barbs go back at 45 degrees. From (10, 20) to (10, 5), d is (0, -4.5) and the barbs end at
    // (14.5, 9.5) and (5.5, 9.5). The two ends must differ, because the distance between them is
    // the divisor.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 4.5;
    const QPointF n(-d.y(), d.x());
    p.drawPolyline(QPolygonF({to - d + n, to, to - d - n}));
}

void FloppyDisk(QPainter &p, const QRectF &r)
{
    const QRectF d = r.adjusted(3.5, 3.5, -3.5, -3.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xb8));
    p.drawRoundedRect(d, 1.5, 1.5);
    p.setBrush(Qt::white);
    // Shutter and label take 38 percent of the height each, which leaves about a quarter of the
    // body's blue between them.
    p.drawRect(QRectF(d.left() + 3, d.top(), d.width() - 6, d.height() * 0.38));
    p.setBrush(QColor(0xdd, 0xe2, 0xe8));
    p.drawRect(QRectF(d.left() + 4, d.bottom() - d.height() * 0.38, d.width() - 8, d.height() * 0.38));
}

void Printer(QPainter &p, const QRectF &r)
{
    // The order makes the overlap: the body covers the foot of the upper sheet, and the lower
    // sheet is drawn over the body, so paper seems to go in behind and come out in front.
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 7.5, r.top() + 3.5, r.width() - 15, 7));
    p.setBrush(QColor(0x6b, 0x6f, 0x78));
    p.drawRoundedRect(QRectF(r.left() + 3.5, r.top() + 9.5, r.width() - 7, 8), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 7.5, r.top() + 14.5, r.width() - 15, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3d, 0xc0, 0x6b));
    p.drawEllipse(QPointF(r.right() - 6, r.top() + 12), 1, 1);
}

void Paperclip(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x55, 0x5d, 0x68), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    const qreal x = r.center().x();
    clip.moveTo(x + 3, r.top() + 8);
    clip.lineTo(x + 3, r.bottom() - 6);
    // A negative sweep runs clockwise on the screen: this arc goes from the right under the bottom
    // to the left, and the next one from the left over the top to the right. arcTo joins the
    // current point to the start of the arc with a line, so small differences in position leave no
    // gap.
    clip.arcTo(QRectF(x - 4, r.bottom() - 10, 7, 7), 0, -180);
    clip.lineTo(x - 4, r.top() + 6);
    clip.arcTo(QRectF(x - 4, r.top() + 2, 10, 9), 180, -180);
    clip.lineTo(x + 6, r.bottom() - 8);
    p.drawPath(clip);
}

// Each name becomes a file name, to which main adds ".png", and each glyph is drawn in a cell of
// 24 by 24. A new entry needs nothing else to be written.
const std::pair<const char *, Glyph> kActionIcons[] = {
    {"document-new",
        [](QPainter &p, const QRectF &r) {
            Document(p, r.adjusted(0, 1, 0, -1), QColor(0xdd, 0xe2, 0xe8));
            Star(p, QRectF(r.right() - 11, r.top(), 11, 11), QColor(0xf6, 0xc3, 0x22));
        }},
    {"document-open",
        [](QPainter &p, const QRectF &r) {
            Folder(p, r.adjusted(0, 2, 0, -1), QColor(0xf2, 0xc1, 0x4e));
            Arrow(p,
                QPointF(r.right() - 6, r.bottom() - 9),
                QPointF(r.right() - 6, r.top() + 2),
                QColor(0x1f, 0x8a, 0x3c));
        }},
    {"document-save", [](QPainter &p, const QRectF &r) { FloppyDisk(p, r); }},
    {"document-save-as",
        [](QPainter &p, const QRectF &r) {
            // The disk gives up 3 pixels at the right and below so that the pencil stroke stands
            // out at that corner.
            FloppyDisk(p, r.adjusted(0, 0, -3, -3));
            p.setPen(QPen(QColor(0xd0, 0x6b, 0x2c), 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(r.right() - 10, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 10));
        }},
    {"document-print", [](QPainter &p, const QRectF &r) { Printer(p, r); }},
    {"edit-undo",
        [](QPainter &p, const QRectF &r) {
            QPainterPath hook;
            hook.moveTo(r.left() + 6, r.top() + 9);
            hook.lineTo(r.right() - 8, r.top() + 9);
            // The half circle turns clockwise from its top over the right to its bottom, 9 pixels
            // lower, so the line that follows runs back to the left beneath the first.
            hook.arcTo(QRectF(r.right() - 13, r.top() + 9, 9, 9), 90, -180);
            hook.lineTo(r.left() + 10, r.top() + 18);
            p.setPen(QPen(QColor(0x2f, 0x6f, 0xb8), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(hook);
            p.drawPolyline(QPolygonF({QPointF(r.left() + 10, r.top() + 4.5),
                QPointF(r.left() + 5.5, r.top() + 9),
                QPointF(r.left() + 10, r.top() + 13.5)}));
        }},
    {"help-contents", [](QPainter &p, const QRectF &r) { Question(p, r.adjusted(2, 2, -2, -2)); }},
    {"help-about",
        [](QPainter &p, const QRectF &r) { Badge(p, r.adjusted(1, 1, -1, -1), QColor(0x2f, 0x80, 0xd0), u"i"_s); }},
    {"mail-attachment", [](QPainter &p, const QRectF &r) { Paperclip(p, r); }},
    {"starred", [](QPainter &p, const QRectF &r) { Star(p, r.adjusted(1, 1, -1, -1), QColor(0xf6, 0xc3, 0x22)); }},
};

// A risk matrix: rows x cols cells shading from green (low) through yellow to red (high).
void RiskMatrix(QPainter &p, const QRectF &r, int rows, int cols, qreal line)
{
    const QColor shades[] = {
        QColor(0x4c, 0xaf, 0x50), QColor(0xf6, 0xd3, 0x2d), QColor(0xef, 0x8a, 0x25), QColor(0xd6, 0x3a, 0x32)};
    const qreal w = r.width() / cols;
    const qreal h = r.height() / rows;
    p.setPen(QPen(kInk, line));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Risk grows to the right (probability) and upward (severity).
            const int level = (col + (rows - 1 - row)) * 4 / (rows + cols - 1);
            // The level is the distance from the lower left cell, scaled to the four shades. In a
            // 5 by 5 matrix the lower left gives 0 * 4 / 9 = 0, the middle 4 * 4 / 9 = 1 and the
            // upper right 8 * 4 / 9 = 3. The largest distance is rows + cols - 2, one less than
            // the divisor, so the result stays below 4.
            p.setBrush(shades[std::min(level, 3)]);
            p.drawRect(QRectF(r.left() + col * w, r.top() + row * h, w, h));
        }
    }
}

// The risk scoring system view's picture of a system that brings none: a matrix between two axes.
void RiskSystemPicture(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::white);
    // The margins are wider on the left and below to hold the axes. At 400 by 300 the matrix runs
    // from 64 to 376 across and from 24 to 252 down, and the axes lie 14 pixels outside it, at 50
    // and 266.
    const QRectF matrix = r.adjusted(r.width() * 0.16, r.height() * 0.08, -r.width() * 0.06, -r.height() * 0.16);
    RiskMatrix(p, matrix, 5, 5, 1.5);
    Arrow(p, QPointF(matrix.left() - 14, matrix.bottom()), QPointF(matrix.left() - 14, matrix.top()), kInk);
    Arrow(p, QPointF(matrix.left(), matrix.bottom() + 14), QPointF(matrix.right(), matrix.bottom() + 14), kInk);
}

// The number is the whole file name, so saving a second picture under the same id replaces the
// first. A failure is reported here and returned, and the caller decides whether to go on.
bool Save(const QImage &image, const QString &folder, int id)
{
    const QString path = folder + u'/' + QString::number(id) + u".png"_s;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform while QGuiApplication is constructed, so this must come first; with
    // it no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The count is checked after the application object exists because Qt removes the options it
    // knows from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quill_draw_images <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    auto save = [&](const QImage &image, std::initializer_list<int> ids) {
        for (int id : ids)
            ok = Save(image, folder, id) && ok;
    };

    // List 0 (and 1): the analysis items, four sets of 17: normal, temporary, hidden, hidden and temporary.
    const QSize item(20, 16);
    // 68 is four sets of 17 cells, 1360 pixels in all. The sets start at cells 0, 17, 34 and 51,
    // and these offsets must follow the number of kinds in ItemSet.
    QImage items(item.width() * 68, item.height(), QImage::Format_ARGB32_Premultiplied);
    items.fill(Qt::transparent);
    {
        QPainter p(&items);
        p.drawImage(0, 0, ItemSet(item, false, false));
        p.drawImage(item.width() * 17, 0, ItemSet(item, true, false));
        p.drawImage(item.width() * 34, 0, ItemSet(item, false, true));
        p.drawImage(item.width() * 51, 0, ItemSet(item, true, true));
    }
    save(items, {298, 299});
    save(SplitterCursor(), {8027});

    // The position is 2 for checked plus 1 for pressed, so image 2 is the checked box that is not
    // pressed.
    auto checks = [](QSize size) {
        return Strip(size,
            {[](QPainter &p, const QRectF &r) { CheckBox(p, r, false, false); },
                [](QPainter &p, const QRectF &r) { CheckBox(p, r, false, true); },
                [](QPainter &p, const QRectF &r) { CheckBox(p, r, true, false); },
                [](QPainter &p, const QRectF &r) { CheckBox(p, r, true, true); }});
    };
    save(checks(QSize(16, 16)), {305, 306, 308});
    save(checks(QSize(20, 20)), {310, 309});

    save(Strip(QSize(20, 16),
             Repeat(8,
                 [](int k) -> Glyph {
                     return [k](QPainter &p, const QRectF &r) {
                         // The first image is the plain funnel and the rest are badges 1 to 7, so
                         // the number on a badge is its own position in the strip.
                         k == 0 ? Funnel(p, r, false) : Badge(p, r, kPalette[k % 8], QString::number(k));
                     };
                 })),
        {171, 307});
    save(Strip(QSize(21, 16),
             {[](QPainter &p, const QRectF &r) { Folder(p, r, QColor(0xf2, 0xc1, 0x4e)); },
                 [](QPainter &p, const QRectF &r) { Gear(p, r, QColor(0x6f, 0xa8, 0xdc)); }}),
        {197, 311});
    // These four strips hold one image each: the funnel off and on, then the magnifier with a
    // minus and with a plus.
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Funnel(p, r, false); }}), {297, 328});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Funnel(p, r, true); }}), {325, 327});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Magnifier(p, r, false); }}), {346, 345});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Magnifier(p, r, true); }}), {343, 344});
    // List 10: the checklists, two to a security column, the active one first.
    save(Strip(QSize(20, 16),
             Repeat(6,
                 [](int k) -> Glyph {
                     return [k](QPainter &p, const QRectF &r) {
                         // The remainder picks the row and the quotient the security: image 3 has
                         // row 1 and security 1, a list that is not active and is read-only.
                         LibraryFile(p, r, QColor(0x3d, 0x9a, 0x6b), k % 2 == 0 ? 0 : 1, k / 2);
                     };
                 })),
        {236});
    // List 11: the risk scoring systems, three to a security column: default, other, held by the analysis.
    save(Strip(QSize(20, 16),
             Repeat(9,
                 [](int k) -> Glyph {
                     return [k](QPainter &p, const QRectF &r) {
                         // Here the remainder runs to 2, so that the held mark appears too: image
                         // 5 has row 2 and security 1.
                         LibraryFile(p, r, QColor(0xc2, 0x3b, 0x4a), k % 3, k / 3);
                     };
                 })),
        {250});
    save(Strip(QSize(20, 16),
             {[](QPainter &p, const QRectF &r) { Folder(p, r, QColor(0xf2, 0xc1, 0x4e)); },
                 [](QPainter &p, const QRectF &r) { Folder(p, r, QColor(0x9f, 0xc5, 0xe8)); }}),
        {357, 356});
    save(Strip(QSize(20, 20),
             Repeat(8,
                 [](int k) -> Glyph {
                     // The badges carry the letters A to H. Eight of them use each colour once.
                     return [k](QPainter &p, const QRectF &r) { Badge(p, r, kPalette[k], QString(QChar(u'A' + k))); };
                 })),
        {378});
    save(Strip(QSize(20, 20),
             Repeat(4,
                 [](int k) -> Glyph {
                     // The offset of 4 takes the second half of the palette, so these badges 1 to
                     // 4 differ in colour from those of the other strip numbered 1 to 4.
                     return [k](QPainter &p, const QRectF &r) { Badge(p, r, kPalette[k + 4], QString::number(k + 1)); };
                 })),
        {379});
    // The checklist viewer's tree: folders, lists and items; the last image is the overlay mark.
    auto treeImages = [](int count) {
        return Repeat(count, [count](int k) -> Glyph {
            return [k, count](QPainter &p, const QRectF &r) {
                // The last image is tested first, since with ten images index 9 is divisible by 3
                // and would become a folder. Its star fills only the lower right quarter and the
                // rest stays transparent, so it can lie over another image.
                if (k == count - 1)
                    Star(p, r.adjusted(r.width() / 2, r.height() / 2, 0, 0), QColor(0xf6, 0xc3, 0x22));
                else if (k % 3 == 0)
                    Folder(p, r, QColor(0xf2, 0xc1, 0x4e));
                else if (k % 3 == 1)
                    Document(p, r, kPalette[k % 8]);
                else
                    Clipboard(p, r, k % 2 == 0);
            };
        });
    };
    save(Strip(QSize(20, 16), treeImages(10)), {381, 380});
    save(Strip(QSize(20, 16),
             Repeat(10,
                 [](int k) -> Glyph {
                     return [k](QPainter &p, const QRectF &r) {
                         // Image 2 is a full star and image 9 a star in the lower right quarter
                         // only. The others are documents, where 8 starts the palette again and
                         // has the colour of 0.
                         if (k == 2)
                             Star(p, r, QColor(0xf6, 0xc3, 0x22));
                         else if (k == 9)
                             Star(p, r.adjusted(r.width() / 2, r.height() / 2, 0, 0), QColor(0xf6, 0xc3, 0x22));
                         else
                             Document(p, r, kPalette[k % 8]);
                     };
                 })),
        {169, 25830});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Gear(p, r, QColor(0x3d, 0x9a, 0x6b)); }}), {26533});
    save(Strip(QSize(20, 20),
             Repeat(4,
                 [](int k) -> Glyph {
                     return [k](QPainter &p, const QRectF &r) { Badge(p, r, kPalette[k], QString::number(k + 1)); };
                 })),
        {26537});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Camera(p, r); }}), {413});
    save(Strip(QSize(20, 20), {[](QPainter &p, const QRectF &r) { Warning(p, r); }}), {26536});
    // The two sizes are drawn separately instead of being scaled, so their outlines keep a width
    // of one pixel.
    save(Strip(QSize(15, 15), {[](QPainter &p, const QRectF &r) { Film(p, r); }}), {418});
    save(Strip(QSize(30, 30), {[](QPainter &p, const QRectF &r) { Film(p, r); }}), {26538});
    // The alternative-method page's topics take these images in an order of their own (the page's
    // table of topics gives each topic its image). Each badge shows the place of the topic that uses it,
    // so that the tree counts 1 to 17 down its topics; the images no topic uses follow with 18 to 20.
    constexpr int kTopicImages[] = {0, 1, 5, 18, 2, 6, 4, 7, 9, 12, 13, 14, 10, 3, 15, 16, 17};
    // This must exceed the largest entry of the table, since the entries are used as positions in
    // badgeNumbers. No image may be listed twice, or the later topic's number would replace the
    // earlier one.
    constexpr int kTopicImageCount = 20;
    std::vector<int> badgeNumbers(kTopicImageCount, 0);
    // The table is turned round, from the image of a topic to the topic of an image: topic 3 uses
    // image 18, so badgeNumbers[18] becomes 4. A 0 that remains marks an image without a topic.
    for (int topic = 0; topic < int(std::size(kTopicImages)); ++topic)
        badgeNumbers[size_t(kTopicImages[topic])] = topic + 1;
    // Counting goes on from 17, so images 8, 11 and 19, which are not in the table, become 18, 19
    // and 20.
    int unused = int(std::size(kTopicImages));
    for (int &number : badgeNumbers) {
        if (number == 0)
            number = ++unused;
    }
    save(Strip(QSize(35, 35),
             Repeat(kTopicImageCount,
                 [&badgeNumbers](int k) -> Glyph {
                     // The number is copied while Repeat runs, so the finished glyph does not
                     // refer to badgeNumbers.
                     const int number = badgeNumbers[size_t(k)];
                     return [number](QPainter &p, const QRectF &r) {
                         // The colour follows the number and not the position, so neighbouring
                         // topics in the tree differ in colour; 9 begins the palette again.
                         Badge(p, r, kPalette[(number - 1) % 8], QString::number(number));
                     };
                 })),
        {26539, 26540});

    // The pictures beside the Process and Product choices of a new analysis.
    save(Strip(QSize(56, 40), {[](QPainter &p, const QRectF &r) { ProcessPicture(p, r); }}), {407});
    save(Strip(QSize(56, 40), {[](QPainter &p, const QRectF &r) { ProductPicture(p, r); }}), {408});

    // The risk panes' "RSS" button and the risk scoring system view's picture of a system without one.
    save(Strip(QSize(15, 15), {[](QPainter &p, const QRectF &r) { RiskMatrix(p, r.adjusted(1, 1, -1, -1), 3, 3, 1); }}),
        {25831});
    save(Strip(QSize(400, 300), {[](QPainter &p, const QRectF &r) { RiskSystemPicture(p, r); }}), {1831});

    // The lean view's type buttons, with the sub-processes' symbols drawn larger, and its two caption
    // buttons: all types (a sum sign) and the units (a ruler).
    const int leanTypes[][3] = {
        {1, 360, 359}, {2, 364, 363}, {3, 366, 365}, {4, 368, 367}, {5, 370, 369}, {6, 372, 371}, {0, 361, 362}};
    // Each row gives the type for SubProcess and two ids, and the same picture is saved under
    // both.
    for (const auto &[type, id, lowColourId] : leanTypes) {
        const QImage symbol = Strip(
            QSize(24, 24), {[type](QPainter &p, const QRectF &r) { SubProcess(p, r.adjusted(1, 2, -1, -2), type); }});
        save(symbol, {id, lowColourId});
    }
    save(Strip(QSize(24, 24), {[](QPainter &p, const QRectF &r) {
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // An open line drawn from the upper right to the lower right makes the sum sign; the
        // square caps and mitred joins set above keep its corners sharp.
        p.drawPolyline(QPolygonF({QPointF(r.right() - 5, r.top() + 5),
            QPointF(r.left() + 6, r.top() + 5),
            QPointF(r.center().x(), r.center().y()),
            QPointF(r.left() + 6, r.bottom() - 5),
            QPointF(r.right() - 5, r.bottom() - 5)}));
    }}),
        {374, 373});
    save(Strip(QSize(24, 24), {[](QPainter &p, const QRectF &r) {
        const QRectF ruler(r.left() + 2.5, r.center().y() - 4.5, r.width() - 5, 9);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xf4, 0xe3, 0xb5));
        p.drawRect(ruler);
        // Five marks divide the ruler into six parts, about 3.2 pixels each. The even ones are
        // longer, as on a real scale.
        for (int k = 1; k < 6; ++k) {
            const qreal x = ruler.left() + k * ruler.width() / 6;
            p.drawLine(QPointF(x, ruler.top()), QPointF(x, ruler.top() + (k % 2 ? 3 : 5)));
        }
    }}),
        {376, 377});

    // The "?" images of the help buttons and the program icon.
    save(Strip(QSize(15, 15), {[](QPainter &p, const QRectF &r) { Question(p, r); }}), {183, 292});
    save(Strip(QSize(48, 48), {[](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1d, 0x5f, 0xa8));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 9, 9);
        // The sign is moved up, into the square from 8 to 36, to leave room for the white line at
        // 40.
        Warning(p, r.adjusted(10, 8, -10, -12));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 12, r.bottom() - 8), QPointF(r.right() - 12, r.bottom() - 8));
    }}),
        {128});

    // These files are named after the actions and not numbered, so they do not go through Save. A
    // failure is reported in the same way and the loop goes on.
    for (const auto &[name, glyph] : kActionIcons) {
        const QString path = folder + u'/' + QString::fromLatin1(name) + u".png"_s;
        if (!Strip(QSize(24, 24), {glyph}).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    // A single file that could not be written makes the exit code 1, so a caller can tell an
    // incomplete set; wrong usage gives 2.
    return ok ? 0 : 1;
}
