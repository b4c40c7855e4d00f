#include "ui/ToolBarEx.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(ToolBarEx, EmbossesTheDarkShapeOfADisabledImage)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 1, qRgb(0, 0, 0)); // shape
    image.setPixel(3, 0, qRgb(255, 255, 255)); // light: background
    const QColor highlight(Qt::white), shadow(Qt::darkGray);
    const QImage embossed = EmbossedImage(image, highlight, shadow);
    EXPECT_EQ(embossed.pixel(1, 1), shadow.rgba());
    EXPECT_EQ(embossed.pixel(2, 2), highlight.rgba());
    EXPECT_EQ(qAlpha(embossed.pixel(3, 0)), 0);
    EXPECT_EQ(qAlpha(embossed.pixel(0, 0)), 0);
}

// Gaps wider than 8 pixels hold embedded controls: nothing is drawn in them.
TEST(ToolBarEx, DrawsOnlyThinSeparators)
{
    CToolBarEx bar(QStringLiteral("Standard"));
    bar.SetFlatMode(true);
    auto draw = [&bar](int width) {
        QImage canvas(20, 20, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        QStyleOption option;
        option.rect = QRect(0, 0, width, 20);
        option.state = QStyle::State_Horizontal;
        option.palette = bar.palette();
        bar.style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, &bar);
        painter.end();
        return canvas;
    };
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    EXPECT_NE(draw(8), blank);
    EXPECT_EQ(draw(9), blank);
}

// Flat mode reaches the buttons, also those added later; without it the toolbar is the toolkit's own.
TEST(ToolBarEx, FlatModeStylesEveryButton)
{
    CToolBarEx bar(QStringLiteral("Standard"));
    QAction *before = bar.addAction(QStringLiteral("New"));
    bar.SetFlatMode(true);
    QAction *after = bar.addAction(QStringLiteral("Open"));
    EXPECT_NE(bar.style(), QApplication::style());
    EXPECT_EQ(bar.widgetForAction(before)->style(), bar.style());
    EXPECT_EQ(bar.widgetForAction(after)->style(), bar.style());
    bar.SetFlatMode(false);
    EXPECT_EQ(bar.style(), QApplication::style());
    EXPECT_EQ(bar.widgetForAction(after)->style(), QApplication::style());
}
