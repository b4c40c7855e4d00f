#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/grid/GridStyle.h"

// The value rules of the kit's cell controls, shared by paste, typing and display.

// The position of the entry equal to text ignoring case, else of the first entry that begins with
// it ignoring case; -1 for an empty text, an empty list or no match.
int ChoiceIndexOfText(const QStringList &choices, const QString &text);
// A typed list text is valid when empty, or when an entry equals it or begins with it (ignoring case).
bool IsValidChoiceText(const QStringList &choices, const QString &text);
// The text a list cell shows for its stored index value; empty for no or a bad index.
QString ChoiceTextOfValue(const QStringList &choices, const QString &value);

// Whole-day date numbers: days since 30 December 1899; 0 is no date.
int DayNumberOfDate(const QDate &date);
QDate DateOfDayNumber(int dayNumber);
// The form date cells show and take: the system's short date with a four-digit year, so that a date
// typed as it is shown names the same day ("5/17/24" would be read as 1924).
QString GridDateFormat();
// A date format whose year has fewer than four digits given four ("M/d/yy" becomes "M/d/yyyy").
QString FourDigitYearDateFormat(const QString &format);
// The date form as a user reads it in a message: day and year letters in capitals ("M/D/YYYY").
QString DateFormText();
// A complete date typed or pasted in the grid's date form or as ISO text (2024-03-01); nothing for
// anything else, a bare number or a two-digit year included. An empty text is day 0 (no date).
std::optional<int> ParseDayNumber(const QString &text);
// The text a date cell shows for its stored day-number value; empty for 0 or no number.
QString DateTextOfValue(const QString &value);

// The text a cell with a control of kind shows for its stored value: a list its entry (from the
// attributes' choice list), a date cell its date, a check box no text (or, when its state is the
// attribute checked, its value as the caption), any other the value itself.
QString ShownTextOfValue(GridControlKind kind, const QString &value, const SGridStyle &attributes);
