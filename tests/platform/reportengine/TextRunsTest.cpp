#include "platform/reportengine/TextRuns.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

// A repeated text drawn from its shaped glyphs looks as drawText draws it: the same lines, breaks
// and cut at the cell's edge.
TEST(TextRuns, RepeatedTextsLookAsDrawTextDrawsThem)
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
        {u"Two\nlines, one for a single line cell"_s, QRectF(10, 5, 200, 20), false},
        // One word wider than its cell is cut at the edge, not wrapped.
        {u"Interlocking, in-process"_s, QRectF(20.5, 10, 28, 40), true},
    };
    for (const SCase &each : cases) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (each.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        QImage expected = Blank();
        {
            QPainter painter(&expected);
            painter.setFont(Font());
            painter.drawText(each.rect, flags, each.text);
        }
        QImage drawn = Blank();
        {
            QPainter painter(&drawn);
            painter.setFont(Font());
            CTextRuns runs;
            // The first time a text comes it is left to drawText.
            EXPECT_FALSE(runs.DrawInRect(painter, Font(), each.rect, each.wrap, each.text)) << each.text.toStdString();
            EXPECT_TRUE(runs.DrawInRect(painter, Font(), each.rect, each.wrap, each.text)) << each.text.toStdString();
        }
        EXPECT_TRUE(drawn == expected) << each.text.toStdString();
    }
}

TEST(TextRuns, LinesStartAtTheirBaseline)
{
    const QString text = u"Yes, High"_s;
    const QPointF origin(12.25, 30.5);
    QImage expected = Blank();
    {
        QPainter painter(&expected);
        painter.setFont(Font());
        painter.drawText(origin, text);
    }
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        CTextRuns runs;
        EXPECT_FALSE(runs.DrawLine(painter, Font(), origin, text));
        EXPECT_TRUE(runs.DrawLine(painter, Font(), origin, text));
        // A line break is drawText's to handle, however often the text comes.
        EXPECT_FALSE(runs.DrawLine(painter, Font(), origin, u"a\nb"_s));
        EXPECT_FALSE(runs.DrawLine(painter, Font(), origin, u"a\nb"_s));
    }
    EXPECT_TRUE(drawn == expected);
}

// What the cache cannot draw as drawText would is left to the caller, and nothing is drawn.
TEST(TextRuns, LeavesTallTextsAndControlCharactersToTheCaller)
{
    QImage image = Blank();
    QPainter painter(&image);
    CTextRuns runs;
    const QString tall = u"One\nTwo\nThree"_s;
    const QString tab = u"A\tB"_s;
    for (int time = 0; time < 2; ++time) {
        // drawText leaves out the lines below a short cell.
        EXPECT_FALSE(runs.DrawInRect(painter, Font(), QRectF(0, 0, 100, 12), true, tall));
        EXPECT_FALSE(runs.DrawInRect(painter, Font(), QRectF(0, 0, 100, 40), true, tab));
    }
    // The same text in a cell tall enough.
    EXPECT_TRUE(runs.DrawInRect(painter, Font(), QRectF(0, 0, 100, 60), true, tall));
    painter.end();
    EXPECT_TRUE(image != Blank());
}

// The same text in another font is shaped again, in that font.
TEST(TextRuns, ATextKeepsItsFont)
{
    QFont bold = Font();
    bold.setBold(true);
    const QRectF rect(4, 4, 100, 20);
    const QPointF below(0, 30);
    const QString text = u"Likely"_s;
    QImage expected = Blank();
    {
        QPainter painter(&expected);
        painter.setFont(Font());
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
        painter.setFont(bold);
        painter.drawText(rect.translated(below), Qt::AlignLeft | Qt::AlignTop, text);
    }
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        CTextRuns runs;
        for (int time = 0; time < 2; ++time) {
            runs.DrawInRect(painter, Font(), QRectF(0, 0, 100, 20), false, text);
            runs.DrawInRect(painter, bold, QRectF(0, 0, 100, 20), false, text);
        }
        painter.fillRect(drawn.rect(), Qt::white);
        EXPECT_TRUE(runs.DrawInRect(painter, Font(), rect, false, text));
        EXPECT_TRUE(runs.DrawInRect(painter, bold, rect.translated(below), false, text));
    }
    EXPECT_TRUE(drawn == expected);
}
