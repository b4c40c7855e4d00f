#include "ui/CalendarWnd.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

namespace {

// A shown 150 x 150 calendar on 10 March 2024.
class CalendarWnd : public testing::Test
{
protected:
    void SetUp() override
    {
        m_calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); // weeks start on Sunday
        m_calendar.resize(150, 150);
        m_calendar.SetDate(QDate(2024, 3, 10));
        m_calendar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_calendar));
    }

    QPoint NextArrow() const { return m_calendar.GetLayout().nextRect.center(); }

    CCalendarWnd m_calendar;
};

} // namespace

TEST_F(CalendarWnd, AClickOnAnArrowStepsOneMonthOnRelease)
{
    QSignalSpy changed(&m_calendar, &CCalendarWnd::dateChanged);
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, NextArrow());
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 3, 10));
    QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, NextArrow());
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 4, 10));
    EXPECT_EQ(changed.count(), 1);

    // Released away from the arrow: no step.
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, m_calendar.GetLayout().prevRect.center());
    QTest::mouseMove(&m_calendar, QPoint(75, 100));
    QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, QPoint(75, 100));
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 4, 10));
}

TEST_F(CalendarWnd, HoldingAnArrowRepeatsTheStep)
{
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, NextArrow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_calendar.GetDate() >= QDate(2024, 5, 10); }, 5000));
    const QDate held = m_calendar.GetDate();
    QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, NextArrow());
    EXPECT_EQ(m_calendar.GetDate(), StepMonth(held, true));
}

TEST_F(CalendarWnd, AClickOnADaySelectsItAndReportsTheClick)
{
    QSignalSpy changed(&m_calendar, &CCalendarWnd::dateChanged);
    QSignalSpy clicked(&m_calendar, &CCalendarWnd::dayClicked);
    // 1 March 2024 was a Friday: the 31st is the first cell of the sixth row.
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, m_calendar.GetLayout().CellRect(35).center());
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 3, 31));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(changed.count(), 1);

    // A cell with no day of the month.
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, m_calendar.GetLayout().CellRect(41).center());
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 3, 31));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(CalendarWnd, WeeksStartOnTheDayTheLocaleSays)
{
    m_calendar.SetDate(QDate(2024, 4, 10)); // 1 April 2024 was a Monday
    const QPoint firstCell = m_calendar.GetLayout().CellRect(0).center();
    QSignalSpy clicked(&m_calendar, &CCalendarWnd::dayClicked);
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, firstCell);
    EXPECT_EQ(clicked.count(), 0); // a Sunday before the first

    m_calendar.setLocale(QLocale(QLocale::German, QLocale::Germany));
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, firstCell);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toDate(), QDate(2024, 4, 1));
}

TEST_F(CalendarWnd, DroppedItClosesOnAPressOutside)
{
    m_calendar.SetDropped(true);
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, QPoint(200, 40));
    EXPECT_FALSE(m_calendar.isVisible());
    EXPECT_EQ(m_calendar.GetDate(), QDate(2024, 3, 10));
}

TEST_F(CalendarWnd, TooSmallItDrawsNothingAndTakesNoClicks)
{
    m_calendar.resize(6, 6);
    EXPECT_TRUE(m_calendar.GetLayout().IsEmpty());
    QSignalSpy changed(&m_calendar, &CCalendarWnd::dateChanged);
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, QPoint(3, 3));
    const QImage image = m_calendar.grab().toImage();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(image.isNull());
}
