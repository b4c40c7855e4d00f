#include "ui/core/CalendarMath.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(CalendarMath, DateTextUsesOneCenturyRuleAndRefusesDaysTheMonthLacks)
{
    struct SCase
    {
        QString text;
        DateOrder order;
        QDate expected; // invalid: the text is refused
    };
    const SCase cases[] = {
        {u"1/15/79"_s, DateOrder::MonthDayYear, QDate(2079, 1, 15)},
        {u"1/15/80"_s, DateOrder::MonthDayYear, QDate(1980, 1, 15)},
        {u"1/15/1935"_s, DateOrder::MonthDayYear, QDate(1935, 1, 15)},
        {u"1/15/2036"_s, DateOrder::MonthDayYear, QDate(2036, 1, 15)},
        {u"15.01.2040"_s, DateOrder::DayMonthYear, QDate(2040, 1, 15)},
        {u"2024-02-29"_s, DateOrder::YearMonthDay, QDate(2024, 2, 29)},
        {u"4/31/2024"_s, DateOrder::MonthDayYear, QDate()},
        {u"31.04.24"_s, DateOrder::DayMonthYear, QDate()},
        {u"2/29/2023"_s, DateOrder::MonthDayYear, QDate()},
        {u"13/1/2024"_s, DateOrder::MonthDayYear, QDate()},
        {u"1/2"_s, DateOrder::MonthDayYear, QDate()},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseDateText(c.text, c.order), c.expected);
        EXPECT_EQ(IsValidDateText(c.text, c.order), c.expected.isValid());
    }
    EXPECT_TRUE(IsValidDateText(QString(), DateOrder::MonthDayYear));
    EXPECT_TRUE(IsValidDateText(u"  "_s, DateOrder::DayMonthYear));
}

TEST(CalendarMath, MonthStepsKeepTheDayWithinTheMonthAndStopAtTheEnds)
{
    struct SCase
    {
        QDate from;
        bool forward;
        QDate expected;
    };
    const SCase cases[] = {
        {QDate(2024, 3, 31), false, QDate(2024, 2, 29)},
        {QDate(2023, 3, 31), false, QDate(2023, 2, 28)},
        {QDate(2024, 1, 31), true, QDate(2024, 2, 29)},
        {QDate(2024, 12, 15), true, QDate(2025, 1, 15)},
        {QDate(2024, 1, 15), false, QDate(2023, 12, 15)},
        // No end in 2037: the calendar goes on.
        {QDate(2037, 12, 31), true, QDate(2038, 1, 31)},
        {QDate(1970, 1, 1), false, QDate(1969, 12, 1)},
        // The ends themselves.
        {QDate(9999, 12, 31), true, QDate(9999, 12, 31)},
        {QDate(1900, 1, 20), false, QDate(1900, 1, 20)},
        {QDate(1900, 2, 20), false, QDate(1900, 1, 20)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(StepMonth(c.from, c.forward), c.expected);
    }
}

TEST(CalendarMath, LayoutKeepsNineToEightCentredAndSplitsIntoCells)
{
    const SCalendarLayout layout = LayoutCalendar(QSize(150, 150));
    EXPECT_EQ(layout.cellWidth, 20);
    EXPECT_EQ(layout.cellHeight, 16);
    EXPECT_EQ(layout.cellInsetX, 2);
    EXPECT_EQ(layout.cellInsetY, 1);
    EXPECT_EQ(layout.prevRect, QRect(4, 11, 16, 12));
    EXPECT_EQ(layout.nextRect, QRect(130, 11, 16, 12));
    EXPECT_EQ(layout.titleRect, QRect(23, 9, 104, 16));
    EXPECT_EQ(layout.weekdayRect, QRect(2, 26, 146, 16));
    EXPECT_EQ(layout.dayGridRect, QRect(2, 43, 140, 96));

    // Wider than 9:8: the full height, centred across.
    const SCalendarLayout wide = LayoutCalendar(QSize(400, 160));
    EXPECT_EQ(wide.cellHeight, (160 - 2 * (160 / 70)) / 8);
    EXPECT_EQ(wide.dayGridRect.left(), (400 - 180) / 2 + 180 / 70);

    EXPECT_FALSE(LayoutCalendar(QSize(10, 10)).IsEmpty());
    EXPECT_TRUE(LayoutCalendar(QSize(6, 6)).IsEmpty());
    EXPECT_TRUE(LayoutCalendar(QSize(0, 150)).IsEmpty());
}

TEST(CalendarMath, HitTestFindsTheDayUnderAPoint)
{
    const SCalendarLayout layout = LayoutCalendar(QSize(150, 150));
    const QDate march(2024, 3, 10); // 1 March 2024 was a Friday
    ASSERT_EQ(FirstWeekday(march), 5);
    struct SCase
    {
        QPoint point;
        int day;
    };
    const SCase cases[] = {
        {{2 + 5 * 20 + 1, 44}, 1}, // first row, Friday
        {{2 + 4 * 20 + 19, 44}, 0}, // Thursday before the first
        {{3, 43 + 5 * 16 + 1}, 31}, // last row, Sunday
        {{3 + 20, 43 + 5 * 16 + 1}, 0}, // after the last day
        {{141, 138}, 0}, // cell 41
        {{50, 30}, 0}, // weekday headings
        {{143, 60}, 0}, // right of the grid
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(HitTestDay(layout, c.point, march), c.day);
    }
    EXPECT_EQ(HitTestDay(LayoutCalendar(QSize(5, 5)), QPoint(1, 1), march), 0);
}

// Weeks start where the user's locale starts them; the headings and the days move together.
TEST(CalendarMath, WeeksStartOnTheLocalesFirstDay)
{
    const SCalendarLayout layout = LayoutCalendar(QSize(150, 150));
    const QDate april(2024, 4, 10); // 1 April 2024 was a Monday
    struct SCase
    {
        Qt::DayOfWeek weekStart;
        int firstColumn;
        const char16_t *firstHeading;
    };
    const SCase cases[] = {
        {Qt::Sunday, 1, u"Su"},
        {Qt::Monday, 0, u"Mo"},
        {Qt::Saturday, 2, u"Sa"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(int(c.weekStart));
        EXPECT_EQ(FirstWeekday(april, c.weekStart), c.firstColumn);
        EXPECT_EQ(WeekdayHeading(0, c.weekStart), QString::fromUtf16(c.firstHeading));
        EXPECT_EQ(HitTestDay(layout, QPoint(2 + c.firstColumn * 20 + 1, 44), april, c.weekStart), 1);
    }
    EXPECT_EQ(WeekdayHeading(6, Qt::Monday), u"Su"_s);
}

TEST(CalendarMath, TitlesAndHeadingsAreEnglish)
{
    EXPECT_EQ(CalendarTitle(QDate(2024, 3, 1)), u"March 2024"_s);
    EXPECT_EQ(CalendarTitle(QDate(1905, 12, 1)), u"December 1905"_s);
    EXPECT_EQ(WeekdayHeading(0), u"Su"_s);
    EXPECT_EQ(WeekdayHeading(6), u"Sa"_s);
    EXPECT_EQ(WeekdayHeading(7), QString());
}
