#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "core/services/DateText.h"

// The geometry of the month calendar for one client size: two arrow buttons either side of the title,
// a row of weekday headings, then 6 rows of 7 day cells. Empty (cell size 0) when the client is too
// small for a cell of one pixel, and then nothing is drawn.
struct SCalendarLayout
{
    QRect prevRect;
    QRect nextRect;
    QRect titleRect;
    QRect weekdayRect;
    QRect dayGridRect;
    int cellWidth = 0;
    int cellHeight = 0;
    int cellInsetX = 0;
    int cellInsetY = 0;

    bool IsEmpty() const { return cellWidth == 0 || cellHeight == 0; }
    // The rectangle of cell 0-41 of the day grid, counted row by row.
    QRect CellRect(int cell) const;
    // The height of both calendar fonts.
    int FontHeight() const { return cellHeight - 2 * cellInsetY; }
};

// The layout of a calendar whose client area has the given size: a 9:8 rectangle centred in it,
// inset by a seventieth of its size, divided into 7 columns and 8 rows.
SCalendarLayout LayoutCalendar(QSize client);

// The day of the shown month under a point, or 0 when the point is on no day of it. Weeks start on
// weekStart, as the user's locale says.
int HitTestDay(const SCalendarLayout &layout, QPoint point, QDate shownMonth, Qt::DayOfWeek weekStart = Qt::Sunday);

// The column of the first of the date's month, 0 for weekStart.
int FirstWeekday(QDate date, Qt::DayOfWeek weekStart = Qt::Sunday);

// The first and last months the calendar steps to.
QDate FirstCalendarMonth();
QDate LastCalendarMonth();

// The date one month later or earlier, its day kept but cut to the new month's length; the date
// itself at the first or last month the calendar shows.
QDate StepMonth(QDate date, bool forward);

// The title of the month shown: English month name and four-digit year ("March 2024").
QString CalendarTitle(QDate date);

// The weekday heading ("Su" to "Sa") of a column, 0 for weekStart.
QString WeekdayHeading(int column, Qt::DayOfWeek weekStart = Qt::Sunday);

// Whether the text of a date field may stand: empty, or a day of the calendar written in the given
// order with the one two-digit year rule the whole program uses.
bool IsValidDateText(const QString &text, DateOrder order);
