#pragma once

#include <QDateTime>

// MS-DOS date and time as zip entries store them: date in the high 16 bits, time in the low 16
// bits, local time, two-second steps, years 1980 to 2107.

// Times outside that range are clamped to its ends; an invalid time gives 0.
quint32 ToDosDateTime(const QDateTime &localTime);

// An invalid QDateTime when the value names no real date.
QDateTime FromDosDateTime(quint32 dosDateTime);
