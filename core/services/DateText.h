#pragma once

#include <QDate>
#include <QString>

// Dates written as short texts: what analyses of older versions stored, and what users type into a
// date field. One parser and one century rule serve both, so a date reads back as it was entered.

// The order of the three numbers of a short date.
enum class DateOrder
{
    MonthDayYear,
    DayMonthYear,
    YearMonthDay,
};

// The order in which a date pattern ("M/d/yy", "dd.MM.yyyy") names day, month and year; day-month-year
// when the pattern does not name all three.
DateOrder DateOrderOfPattern(const QString &pattern);

// The pattern with a two-digit year widened to four digits ("M/d/yy" gives "M/d/yyyy"): a date text
// with a two-digit year loses its century for every later reader.
QString WithFourDigitYear(const QString &pattern);

// The full year of a year given in one or two digits: 0-79 are 2000-2079, 80-99 are 1980-1999.
int ExpandTwoDigitYear(int year);

// A date written as three numbers in the given order, separated by blanks or punctuation ("3/15/07",
// "15.03.2007", "2007-3-15"). A year of one or two digits is expanded by ExpandTwoDigitYear, one of
// four digits is taken as it is, any other is refused. Invalid when the text is not such a date or
// names no day of the calendar (30 February).
QDate ParseDateText(const QString &text, DateOrder order);
