// Paints the launcher's pictures and writes them as bitmap files, one per resource, into the folder
// given: the background "AUTORUNBMP" and each button's up, down, focused and disabled pictures. The
// build runs it (with the offscreen platform); the buttons, their places and labels come from the
// launcher's own description, so pictures and window always agree.

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

#include "autorun/LauncherButtons.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The background is painted once, and each button picture begins as a crop of it at that button's
// place, so a picture laid there in the window joins its surroundings without a seam. Measuring
// and drawing of labels share one text rectangle and must use the same font. A label that is too
// long or a file that cannot be written is reported but does not stop the run; it only turns the
// exit code to 1.
const QColor kInk(0xe9, 0xf1, 0xf4);
const QColor kDimInk(0x8a, 0xa2, 0xae);
const QColor kAccent(0xf2, 0xb1, 0x34);

// Sized in pixels, not points, so the text keeps its size whatever the screen resolution. Where
// the family is not installed, Qt substitutes another with other widths, which can make a label
// fail LabelFits.
QFont Font(int pixelSize, QFont::Weight weight)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A feather's outline over a shield: the product's mark.
void DrawMark(QPainter &painter, const QRectF &area)
{
    // Offsets are fractions of the width, vertical ones too, anchored to the top, centre or
    // bottom. For the area 150 by 180 at (52, 150), the centre is (127, 240) and the shield's
    // right shoulder lies at (199, 165).
    const QPointF c = area.center();
    const qreal w = area.width();
    QPainterPath shield;
    shield.moveTo(c.x(), area.top());
    shield.cubicTo(c.x() + w * 0.3,
        area.top() + w * 0.08,
        c.x() + w * 0.45,
        area.top() + w * 0.08,
        c.x() + w * 0.48,
        area.top() + w * 0.1);
    shield.cubicTo(
        c.x() + w * 0.5, area.top() + w * 0.75, c.x() + w * 0.2, area.bottom() - w * 0.15, c.x(), area.bottom());
    // The last two curves mirror the first two in reverse order and end at the starting point,
    // which closes the outline. A change to one side needs the same change on the other.
    shield.cubicTo(c.x() - w * 0.2,
        area.bottom() - w * 0.15,
        c.x() - w * 0.5,
        area.top() + w * 0.75,
        c.x() - w * 0.48,
        area.top() + w * 0.1);
    shield.cubicTo(c.x() - w * 0.45, area.top() + w * 0.08, c.x() - w * 0.3, area.top() + w * 0.08, c.x(), area.top());
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, QColor(0x2f, 0x86, 0x9c));
    fill.setColorAt(1, QColor(0x15, 0x48, 0x62));
    painter.setPen(QPen(QColor(0x9f, 0xd3, 0xdf), 3));
    painter.setBrush(fill);
    painter.drawPath(shield);

    QPainterPath feather;
    const QPointF tip(c.x() + w * 0.22, area.top() + w * 0.22);
    const QPointF base(c.x() - w * 0.16, area.bottom() - w * 0.28);
    feather.moveTo(base);
    feather.cubicTo(c.x() - w * 0.2, c.y() - w * 0.1, c.x() + w * 0.05, area.top() + w * 0.3, tip.x(), tip.y());
    feather.cubicTo(c.x() + w * 0.2, area.top() + w * 0.5, c.x() + w * 0.05, c.y() + w * 0.2, base.x(), base.y());
    // Without this the feather would get the shield's 3 pixel outline, as the painter keeps its
    // pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPath(feather);
    painter.setPen(QPen(QColor(0x15, 0x48, 0x62), 2));
    painter.drawLine(base, QPointF(c.x() + w * 0.12, area.top() + w * 0.36));
    painter.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(base, base + QPointF(-w * 0.06, w * 0.1));
}

QImage DrawBackground()
{
    QImage image(LAUNCHER_WIDTH, LAUNCHER_HEIGHT, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, LAUNCHER_HEIGHT);
    sky.setColorAt(0, QColor(0x10, 0x2b, 0x45));
    sky.setColorAt(1, QColor(0x0b, 0x1c, 0x2e));
    // A new QImage holds uninitialised pixels, so this opaque fill must come first and cover the
    // whole picture; the glow only blends over it.
    painter.fillRect(image.rect(), sky);
    QRadialGradient glow(QPointF(120, 250), 260);
    glow.setColorAt(0, QColor(0x2b, 0x6f, 0x8a, 150));
    glow.setColorAt(1, QColor(0x2b, 0x6f, 0x8a, 0));
    painter.fillRect(image.rect(), glow);

    // A frame, since the window has none of its own.
    painter.setPen(QPen(QColor(0x3d, 0x6e, 0x86), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the path, so an inset of 1 puts the whole stroke on the
    // outermost two pixels.
    painter.drawRect(QRectF(1, 1, LAUNCHER_WIDTH - 2, LAUNCHER_HEIGHT - 2));

    DrawMark(painter, QRectF(52, 150, 150, 180));

    painter.setPen(kInk);
    painter.setFont(Font(40, QFont::Bold));
    painter.drawText(QRect(LAUNCHER_BUTTON_LEFT, 22, 360, 50), Qt::AlignLeft | Qt::AlignVCenter, u"Quillestra 9"_s);
    painter.setPen(kDimInk);
    painter.setFont(Font(12, QFont::Normal));
    painter.drawText(QRect(LAUNCHER_BUTTON_LEFT, 70, 370, 22),
        Qt::AlignLeft | Qt::AlignVCenter,
        u"Risk assessment of machines, products and processes"_s);
    painter.setPen(QPen(kAccent, 2));
    painter.drawLine(LAUNCHER_BUTTON_LEFT, 98, LAUNCHER_BUTTON_LEFT + LAUNCHER_BUTTON_WIDTH, 98);

    painter.setPen(kDimInk);
    painter.setFont(Font(12, QFont::Normal));
    painter.drawText(QRect(24, LAUNCHER_HEIGHT - 40, 220, 20), Qt::AlignLeft | Qt::AlignVCenter, u"Tarrowmere"_s);
    painter.drawText(QRect(LAUNCHER_BUTTON_LEFT, LAUNCHER_HEIGHT - 40, 360, 20),
        Qt::AlignLeft | Qt::AlignVCenter,
        u"Installation medium"_s);
    return image;
}

// The 28 pixels on the left clear the arrow, whose point is at x = 18; the remaining 6 of the 34
// are the right margin. A picture 200 wide gives a label area from 28 to 194.
QRectF LabelRect(QSize picture)
{
    return QRectF(28, 0, picture.width() - 34, picture.height());
}

// Whether the button's label fits its pictures; a label that would be cut is named.
bool LabelFits(const SLauncherButton &button)
{
    // Size and weight must match the font DrawButton sets for the label, or the check measures a
    // different text.
    const QFontMetrics metrics(Font(15, QFont::DemiBold));
    const QRectF room = LabelRect({LAUNCHER_BUTTON_WIDTH, button.height});
    // The flags allow no word wrap and the result is not clipped to the room, so a long label
    // shows up as a greater width.
    const QRect needed =
        metrics.boundingRect(room.toRect(), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(button.label));
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return true;
    std::fprintf(stderr, "the label of %s does not fit its picture\n", qPrintable(QString::fromUtf16(button.name)));
    return false;
}

// One picture of a button: the background under it, with the button's look for that letter on top.
QImage DrawButton(const QImage &background, const SLauncherButton &button, char16_t letter)
{
    const QRect place(LAUNCHER_BUTTON_LEFT, button.top, LAUNCHER_BUTTON_WIDTH, button.height);
    // The place must lie inside the background, since copy fills whatever falls outside with zero
    // pixels. The copy has its own pixels and starts at (0, 0), so drawing here leaves the
    // background intact for the next picture.
    QImage image = background.copy(place);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    const bool down = letter == u'D';
    // Only F and D get a panel; for U and X the background shows through unchanged.
    if (letter == u'F' || down) {
        painter.setPen(QPen(down ? kAccent : QColor(0x9f, 0xd3, 0xdf), 1));
        painter.setBrush(down ? QColor(0xf2, 0xb1, 0x34, 70) : QColor(0xff, 0xff, 0xff, 38));
        painter.drawRoundedRect(panel, 6, 6);
    }
    // The pressed look moves arrow and label together by one pixel right and down, while the panel
    // stays put.
    const QPointF shift = down ? QPointF(1, 1) : QPointF(0, 0);
    const bool disabled = letter == u'X';

    // A small arrow before the label, lit when the button is the one Enter acts on.
    const qreal middle = image.height() / 2.0;
    QPainterPath arrow;
    arrow.moveTo(QPointF(12, middle - 5) + shift);
    arrow.lineTo(QPointF(18, middle) + shift);
    arrow.lineTo(QPointF(12, middle + 5) + shift);
    // X takes the darkened ink, U the dim one, and D and F the accent. A factor of 140 divides the
    // brightness by 1.4, here from 174 to about 124.
    painter.setPen(QPen(disabled ? kDimInk.darker(140) : (letter == u'U' ? kDimInk : kAccent),
        2.2,
        Qt::SolidLine,
        Qt::RoundCap,
        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);

    painter.setPen(disabled ? kDimInk.darker(140) : kInk);
    painter.setFont(Font(15, QFont::DemiBold));
    painter.drawText(
        LabelRect(image.size()).translated(shift), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(button.label));
    return image;
}

bool Save(const QImage &image, const QDir &folder, const QString &name)
{
    // Named as the resource, without an extension; the format is the bitmap the launcher reads.
    if (image.save(folder.filePath(name), "BMP"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the argument check because Qt removes its own options from argv and lowers
    // argc: "-platform offscreen OUT" takes argc from 4 to 2. Fonts need it as well.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Also succeeds when the folder already exists, so the tool can run again over earlier output.
    if (!QDir().mkpath(folder.path()))
        return 1;
    const QImage background = DrawBackground();
    bool ok = Save(background, folder, QString::fromUtf16(LAUNCHER_BACKGROUND));
    for (const SLauncherButton &button : GetLauncherButtons()) {
        // The call stands left of && so that it still runs after an earlier failure; with ok
        // first, later labels and pictures would be skipped.
        ok = LabelFits(button) && ok;
        for (const char16_t letter : LAUNCHER_PICTURE_LETTERS)
            ok = Save(DrawButton(background, button, letter), folder, QString::fromUtf16(button.name) + QChar(letter))
                && ok;
    }
    return ok ? 0 : 1;
}
