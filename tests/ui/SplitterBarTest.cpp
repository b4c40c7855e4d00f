#include "ui/SplitterBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 400-pixel page: left window 0-150, bar 155-160, right window 165-400.
struct SPage
{
    SPage()
    {
        page.resize(400, 200);
        left = new QWidget(&page);
        left->setGeometry(0, 0, 150, 200);
        right = new QWidget(&page);
        right->setGeometry(165, 0, 235, 200);
        bar = new CSplitterBar(&page);
        bar->setGeometry(155, 0, 5, 200);
    }
    QWidget page;
    QWidget *left;
    QWidget *right;
    CSplitterBar *bar;
};

} // namespace

TEST(SplitterBar, AttachingSetsLimitsAndGaps)
{
    SPage p;
    EXPECT_EQ(p.bar->AttachWindow(p.left, 0, 50), 5);
    EXPECT_EQ(p.bar->GetLeftLimit(), 55);
    EXPECT_EQ(p.bar->AttachWindow(p.right, 1, 100), 10);
    EXPECT_EQ(p.bar->GetRightLimit(), 110);
    EXPECT_EQ(p.bar->AttachWindow(p.right, 4, 100), 3);
    EXPECT_EQ(p.bar->GetRightLimit(), 110);
    // The program's own bar cursor.
    EXPECT_EQ(p.bar->cursor().shape(), Qt::BitmapCursor);
}

TEST(SplitterBar, DragStopsAtTheLimitsAndMovesTheWindowsOnRelease)
{
    const struct
    {
        int dragTo; // in bar coordinates
        int barLeft, leftWidth, rightLeft, rightWidth;
    } cases[] = {
        {-300, 55, 50, 65, 335},
        {500, 290, 285, 300, 100},
        {20, 175, 170, 185, 215},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dragTo);
        SPage p;
        QWidget second(&p.page);
        second.setGeometry(0, 0, 1, 1);
        p.bar->AttachWindow(p.left, 0, 50);
        p.bar->AttachWindow(p.right, 1, 100);
        p.bar->SetSecondWindow(&second, 1);
        p.page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.page));
        QSignalSpy repositioned(p.bar, &CSplitterBar::repositioned);

        QTest::mousePress(p.bar, Qt::LeftButton, {}, QPoint(2, 10));
        EXPECT_TRUE(p.bar->IsDragging());
        QTest::mouseMove(p.bar, QPoint(c.dragTo, 10));
        EXPECT_EQ(p.bar->x(), c.barLeft);
        // Only the bar moves during the drag.
        EXPECT_EQ(p.left->width(), 150);
        EXPECT_EQ(repositioned.count(), 0);

        QTest::mouseRelease(p.bar, Qt::LeftButton, {}, QPoint(c.dragTo, 10));
        EXPECT_FALSE(p.bar->IsDragging());
        EXPECT_EQ(p.left->width(), c.leftWidth);
        EXPECT_EQ(p.right->x(), c.rightLeft);
        EXPECT_EQ(p.right->width(), c.rightWidth);
        EXPECT_EQ(second.geometry(), p.right->geometry());
        EXPECT_EQ(repositioned.count(), 1);
    }
}

TEST(SplitterBar, ALeftWindowAloneStillSignals)
{
    SPage p;
    p.bar->AttachWindow(p.left, 0, 50);
    QSignalSpy repositioned(p.bar, &CSplitterBar::repositioned);
    p.bar->MoveBy(10);
    p.bar->RepositionWindows();
    EXPECT_EQ(p.left->width(), 160);
    EXPECT_EQ(p.right->x(), 165);
    EXPECT_EQ(repositioned.count(), 1);
}
