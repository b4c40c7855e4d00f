#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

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
// A date typed or pasted as ISO text (2024-03-01), in the system's short format, or as a day
// number; nothing when it is none of those. An empty text is day 0.
std::optional<int> ParseDayNumber(const QString &text);
// The text a date cell shows for its stored day-number value; empty for 0 or no number.
QString DateTextOfValue(const QString &value);
