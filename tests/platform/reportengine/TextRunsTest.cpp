#include "platform/reportengine/TextRuns.h"

#include <gtest/gtest.h>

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
        EXPECT_DOUBLE_EQ(drawn.height(), LayOutText(layout, each.rect.width(), each.wrap, QFontMetricsF(Font()).leading()));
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
