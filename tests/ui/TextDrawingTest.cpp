#include "ui/TextDrawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QFont TestFont()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(12);
    return font;
}

// The horizontal and vertical extent of the dark pixels of image.
struct SInk
{
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};

SInk FindInk(const QImage &image)
{
    SInk ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// text drawn with flags into the rectangle (20, 5) 100 x 30 of a white image, on a yellow background.
QImage Draw(const QString &text, unsigned flags)
{
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(TestFont());
    painter.setPen(Qt::black);
    painter.setBackground(QColor(Qt::yellow));
    DrawTextWithEllipsis(painter, text, QRect(20, 5, 100, 30), flags);
    return image;
}

} // namespace

TEST(TextDrawing, FitTextToWidth)
{
    const QFontMetrics metrics(TestFont());
    const QString longText = u"Crushing hazard between the moving table and the fixed frame"_s;

    QString text = u"Saw"_s;
    EXPECT_TRUE(FitTextToWidth(metrics, text, 200));
    EXPECT_EQ(text, u"Saw"_s);

    text = longText;
    ASSERT_TRUE(FitTextToWidth(metrics, text, 120));
    ASSERT_TRUE(text.endsWith(u"..."_s));
    const QString kept = text.chopped(3);
    EXPECT_TRUE(longText.startsWith(kept));
    EXPECT_LE(metrics.horizontalAdvance(text), 120 - 4);
    const QString oneMore = longText.left(kept.size() + 1) + u"..."_s;
    EXPECT_GT(metrics.horizontalAdvance(oneMore), 120 - 4) << "the longest beginning that fits is kept";

    text = longText;
    EXPECT_FALSE(FitTextToWidth(metrics, text, 8));
    EXPECT_EQ(text, longText);

    text = u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"_s;
    if (FitTextToWidth(metrics, text, 40)) {
        EXPECT_FALSE(text.chopped(3).back().isHighSurrogate()) << "a character cut in half";
    }
}

TEST(TextDrawing, DrawTextWithEllipsisAlignsInsideTheRectangle)
{
    const QImage left = Draw(u"Press"_s, 0);
    const QImage right = Draw(u"Press"_s, DTE_ALIGN_RIGHT);
    const QImage centre = Draw(u"Press"_s, DTE_ALIGN_CENTER | DTE_ALIGN_RIGHT);

    const SInk l = FindInk(left);
    ASSERT_GE(l.right, 0) << "nothing drawn";
    EXPECT_GE(l.left, 22);
    EXPECT_LE(l.left, 25);
    const SInk r = FindInk(right);
    EXPECT_LE(r.right, 117);
    EXPECT_GE(r.right, 113);
    const SInk c = FindInk(centre);
    EXPECT_LE(std::abs((c.left - 20) - (119 - c.right)), 3);
    for (const SInk &ink : {l, r, c})
        EXPECT_LE(std::abs((ink.top + ink.bottom) / 2 - 20), 3) << "vertically centred";

    EXPECT_EQ(QColor(left.pixel(21, 6)), QColor(Qt::yellow)) << "the rectangle is filled";
    EXPECT_EQ(QColor(left.pixel(19, 6)), QColor(Qt::white));
}

TEST(TextDrawing, LongTextStaysInsideTheRectangle)
{
    const QImage image = Draw(u"Crushing hazard between the moving table and the fixed frame"_s, 0);
    const SInk ink = FindInk(image);
    ASSERT_GE(ink.right, 0);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 119);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 120; x < image.width(); ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
    }
}

TEST(TextDrawing, CreateBoldFontForWindow)
{
    QWidget window;
    QFont font(u"DejaVu Serif"_s);
    font.setPixelSize(17);
    window.setFont(font);
    const QFont bold = CreateBoldFontForWindow(&window);
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.family(), font.family());
    EXPECT_EQ(bold.pixelSize(), 17);

    const QFont fallback = CreateBoldFontForWindow(nullptr);
    EXPECT_TRUE(fallback.bold());
    EXPECT_EQ(fallback.pixelSize(), 13);
}

TEST(TextDrawing, CreateImageBitmapComposesOverTheWindowColour)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Base, QColor(0, 0, 255));
    window.setPalette(palette);
    QPixmap image(4, 3);
    image.fill(QColor(255, 0, 0, 128));

    const QPixmap bitmap = CreateImageBitmap(&window, image);
    ASSERT_EQ(bitmap.size(), QSize(4, 3));
    const QColor pixel = bitmap.toImage().pixelColor(1, 1);
    EXPECT_EQ(pixel.alpha(), 255);
    EXPECT_NEAR(pixel.red(), 128, 2);
    EXPECT_EQ(pixel.green(), 0);
    EXPECT_NEAR(pixel.blue(), 127, 2);
    EXPECT_TRUE(CreateImageBitmap(&window, QPixmap()).isNull());
}
