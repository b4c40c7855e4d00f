#include "ui/core/CalendarMath.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

QRect SCalendarLayout::CellRect(int cell) const
{
    const int left = dayGridRect.left() + (cell % 7) * cellWidth;
    const int top = dayGridRect.top() + (cell / 7) * cellHeight;
    return {left, top, cellWidth, cellHeight};
}

namespace {

// A rectangle from its edges, right and bottom exclusive as the layout rules count them.
QRect Edges(int left, int top, int right, int bottom)
{
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

} // namespace

SCalendarLayout LayoutCalendar(QSize client)
{
    SCalendarLayout layout;
    if (client.width() <= 0 || client.height() <= 0)
        return layout;

    // Keep 9:8, centred in the client area.
    int width = client.width();
    int height = client.height();
    int left = 0;
    int top = 0;
    if (height * 9 / 8 > width) {
        height = width * 8 / 9;
        top = (client.height() - height) / 2;
    } else {
        width = height * 9 / 8;
        left = (client.width() - width) / 2;
    }
    const int L = left + width / 70;
    const int T = top + height / 70;
    const int R = left + width - width / 70;
    const int B = top + height - height / 70;

    const int w = (R - L) / 7;
    const int h = (B - T) / 8;
    layout.cellWidth = w;
    layout.cellHeight = h;
    layout.cellInsetX = w / 10;
    layout.cellInsetY = h / 10;
    if (layout.IsEmpty())
        return layout;

    const int dx = layout.cellInsetX;
    const int dy = 2 * layout.cellInsetY;
    layout.prevRect = Edges(L + dx, T + dy, L + w - dx, T + h - dy);
    layout.nextRect = Edges(R - w + dx, T + dy, R - dx, T + h - dy);
    layout.titleRect = Edges(L + w + 1, T, R - w - 1, T + h);
    layout.weekdayRect = Edges(L, T + h + 1, R, T + 2 * h + 1);
    layout.dayGridRect = Edges(L, T + 2 * h + 2, L + 7 * w, T + 8 * h + 2);
    return layout;
}

int FirstWeekday(QDate date, Qt::DayOfWeek weekStart)
{
    return (QDate(date.year(), date.month(), 1).dayOfWeek() - weekStart + 7) % 7;
}

int HitTestDay(const SCalendarLayout &layout, QPoint point, QDate shownMonth, Qt::DayOfWeek weekStart)
{
    if (layout.IsEmpty() || !shownMonth.isValid() || !layout.dayGridRect.contains(point))
        return 0;
    const int cell = (point.y() - layout.dayGridRect.top()) / layout.cellHeight * 7
        + (point.x() - layout.dayGridRect.left()) / layout.cellWidth;
    const int day = cell - FirstWeekday(shownMonth, weekStart) + 1;
    return day >= 1 && day <= shownMonth.daysInMonth() ? day : 0;
}

QDate FirstCalendarMonth()
{
    return {1900, 1, 1};
}

QDate LastCalendarMonth()
{
    return {9999, 12, 1};
}

QDate StepMonth(QDate date, bool forward)
{
    if (!date.isValid())
        return date;
    int year = date.year();
    int month = date.month() + (forward ? 1 : -1);
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 12;
        --year;
    }
    const QDate first(year, month, 1);
    if (first < FirstCalendarMonth() || first > LastCalendarMonth())
        return date;
    return {year, month, std::min(date.day(), first.daysInMonth())};
}

QString CalendarTitle(QDate date)
{
    static const std::array<QString, 12> months = {
        u"January"_s,
        u"February"_s,
        u"March"_s,
        u"April"_s,
        u"May"_s,
        u"June"_s,
        u"July"_s,
        u"August"_s,
        u"September"_s,
        u"October"_s,
        u"November"_s,
        u"December"_s,
    };
    if (!date.isValid())
        return {};
    return months[size_t(date.month() - 1)] + u' ' + QString::number(date.year()).rightJustified(4, u'0');
}

QString WeekdayHeading(int column, Qt::DayOfWeek weekStart)
{
    static const std::array<QString, 7> headings = {u"Su"_s, u"Mo"_s, u"Tu"_s, u"We"_s, u"Th"_s, u"Fr"_s, u"Sa"_s};
    // Qt counts Monday 1 to Sunday 7.
    return column >= 0 && column < 7 ? headings[size_t((weekStart + column) % 7)] : QString();
}

bool IsValidDateText(const QString &text, DateOrder order)
{
    return text.trimmed().isEmpty() || ParseDateText(text, order).isValid();
}
