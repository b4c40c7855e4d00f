#include "platform/reportengine/TextRuns.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QFont Font()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(8);
    return font;
}

QImage Blank()
{
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// A text kept from its first showing draws as it did then, and where it says it drew: within the
// rectangle's width, a word wider than it broken inside, as tall as the layout measures it.
TEST(TextRuns, TextsStayWithinTheirWidthAndDrawTheSameEachTime)
{
    struct SCase
    {
        QString text;
        QRectF rect;
        bool wrap;
    };
    const SCase cases[] = {
        {u"Fixed guard with interlocked access door."_s, QRectF(10.3, 5.7, 60.4, 60), true},
        {u"Two\nlines"_s, QRectF(10, 5, 100, 40), true},
        {u"Interlocking, in-process"_s, QRectF(20.5, 10, 28, 40), true},
        {u"1-1-277"_s, QRectF(4, 4, 12, 60), true},
        {u"A\tB"_s, QRectF(4, 4, 100, 20), false},
    };
    for (const SCase &each : cases) {
        SCOPED_TRACE(each.text.toStdString());
        QImage first = Blank();
        QImage again = Blank();
        CTextRuns runs;
        QRectF drawn;
        {
            QPainter painter(&first);
            drawn = runs.Draw(painter, Font(), each.rect, each.wrap, each.text);
        }
        for (int time = 0; time < 2; ++time) {
            again = Blank();
            QPainter painter(&again);
            EXPECT_EQ(runs.Draw(painter, Font(), each.rect, each.wrap, each.text), drawn);
        }
        EXPECT_TRUE(first == again);
        EXPECT_EQ(drawn.topLeft(), each.rect.topLeft());
        EXPECT_LE(drawn.width(), each.rect.width());
        QTextLayout layout(each.text, Font());
        EXPECT_DOUBLE_EQ(
            drawn.height(), LayOutText(layout, each.rect.width(), each.wrap, QFontMetricsF(Font()).leading()));
        EXPECT_TRUE(first != Blank());
    }
}

// The same text in another font is shaped again, in that font.
TEST(TextRuns, ATextKeepsItsFont)
{
    QFont bold = Font();
    bold.setBold(true);
    const QRectF rect(4, 4, 100, 20);
    CTextRuns runs;
    QImage image = Blank();
    QPainter painter(&image);
    double widths[2][2];
    for (int time = 0; time < 2; ++time) {
        widths[time][0] = runs.Draw(painter, Font(), rect, false, u"Likely"_s).width();
        widths[time][1] = runs.Draw(painter, bold, rect, false, u"Likely"_s).width();
    }
    EXPECT_EQ(widths[1][0], widths[0][0]);
    EXPECT_EQ(widths[1][1], widths[0][1]);
    EXPECT_GT(widths[0][1], widths[0][0]);
}

TEST(TextRuns, ElidedTextsEndInThreeDotsAndFit)
{
    const QFont font = Font();
    const QFontMetricsF metrics(font);
    EXPECT_EQ(ElidedText(font, u"Acme"_s, 100), u"Acme"_s);
    const QString cut = ElidedText(font, u"Acme Works, plant 4, building 7"_s, 60);
    EXPECT_TRUE(cut.endsWith(u"..."_s)) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(u"Acme"_s)) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), 60);
    EXPECT_EQ(ElidedText(font, u"Acme Works"_s, 2), QString());
    // A line break on one line is a space.
    EXPECT_EQ(ElidedText(font, u"Two\nlines"_s, 200), u"Two lines"_s);
}

// Where the ink of image lies.
QRect Inked(const QImage &image)
{
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::white).rgb())
                inked |= QRect(x, y, 1, 1);
        }
    }
    return inked;
}

// An aligned text draws what QPainter::drawText draws in the same rectangle, as large and where it draws
// it (to a pixel's rounding, as glyph runs and laid-out lines round their positions apart): centred, at
// either side, at the top or the bottom, on more than one line, and clipped where it is too wide.
TEST(TextRuns, AlignedTextDrawsWhatDrawTextDraws)
{
    const QString texts[] = {
        u"Product Identifier: PB-200 (x), y"_s,
        u"ผู้ปฏิบัติงาน ป้อนกระดาษ ช่างซ่อมบำรุง"_s,
        u"בטיחות מכונות: מגן קבוע"_s,
        u"风险评估：工人用刀开门的方法"_s,
        u"first\nsecond\ttabbed\rend"_s,
    };
    const int flags[] = {
        Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignBottom,
        Qt::AlignLeft | Qt::AlignTop,
    };
    const QRectF rects[] = {QRectF(10.5, 20, 220, 30), QRectF(30, 10, 60, 12)};
    for (const QString &text : texts) {
        for (int flag : flags) {
            for (const QRectF &rect : rects) {
                SCOPED_TRACE(text.toStdString() + ' ' + std::to_string(flag));
                // A font sized in points, on a page whose resolution is not the screen's.
                QImage drawn = Blank();
                drawn.setDotsPerMeterX(5906);
                drawn.setDotsPerMeterY(5906);
                QImage expected = drawn;
                QFont font = Font();
                font.setPointSizeF(6);
                {
                    QPainter painter(&drawn);
                    DrawAlignedText(painter, font, rect, flag, text);
                }
                {
                    QPainter painter(&expected);
                    painter.setFont(font);
                    painter.drawText(rect, flag, text);
                }
                const QRect inked = Inked(drawn);
                const QRect expectedInk = Inked(expected);
                EXPECT_FALSE(inked.isEmpty());
                EXPECT_LE((inked.topLeft() - expectedInk.topLeft()).manhattanLength(), 1)
                    << inked.y() << ' ' << expectedInk.y();
                EXPECT_LE((inked.bottomRight() - expectedInk.bottomRight()).manhattanLength(), 1);
            }
        }
    }
}
