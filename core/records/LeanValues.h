#pragma once

#include <QString>

// Parsing, checking and formatting of the two lean values of sub-processes. Value n = 1 is a time;
// value 2 is a distance in the analysis's distance unit under the Time / Distance configuration and a
// time under Work Time / Wait Time. Times are kept in whole seconds. The configuration and unit are
// those of the open analysis (GetCurrentAnalysis); separators come from the locale service.

bool IsLeanTimeValue(int n);

// Time text "h<sep>mm<sep>ss" of whole seconds with the locale's time separator.
QString FormatLeanTime(float seconds, const QString &separator);
// The value as tables and the text rendering show it (see CSubProcessData::FormatAnalysisValueFixed).
QString FormatLeanValueFixed(int n, float value);

// A typed text is valid when empty, a distance, or a time of at most three components within their
// limits (hours 999, minutes 9999, seconds 99999).
bool ParseAnalysisValue(int n, const QString &text);
// The message for a text ParseAnalysisValue refused.
void FormatTimeFormatError(int n, QString &text);

// The value's label ("Time", "Distance", "Work Time", "Wait Time"), with " (<units>)" when units is
// set, or for the distance when unitsForDistance is set.
void GetAnalysisUnitsLabel(int n, QString &text, bool unitsForDistance, bool units);
// "h:mm:ss" (with the locale's separator) for a time; the short unit name for a distance.
void FormatUnitsLabel(int n, QString &text);
QString GetTimeFormatPattern();
// 0: "cm" / "Centimeters", 1: "in" / "Inches", 2: "ft" / "Feet", 3: "m" / "Meters"; other units leave
// text as it is.
void GetDistanceUnitName(int unit, QString &text, bool shortName);
// The value 0 as the user reads it.
void FormatZeroLeanValue(int n, QString &text);
// Empties text; false.
bool ClearAnalysisText(QString &text);

// A number at the start of text with a point as decimal separator ("12.5 m" gives 12.5); 0 when
// there is none.
double ParseLeadingNumber(const QString &text);
