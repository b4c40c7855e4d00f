/*
 * Packs a local date and time into one 32-bit value and unpacks it again, dropping odd seconds.
 */
#include "core/formats/DosDateTime.h"

#include <algorithm>

quint32 ToDosDateTime(const QDateTime &localTime)
{
    if (!localTime.isValid())
        return 0;
    const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime latest(QDate(2107, 12, 31), QTime(23, 59, 58));
    // Keeps year - 1980 within its 7 bits, 0 to 127.
    const QDateTime local = std::clamp(localTime.toLocalTime(), earliest, latest);
    const QDate date = local.date();
    const QTime time = local.time();
    // 2024-03-15 10:30:45 packs to 0x586F53D6 and reads back with 44 seconds.
    return quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21 | quint32(date.day()) << 16
        | quint32(time.hour()) << 11 | quint32(time.minute()) << 5 | quint32(time.second() / 2);
}

QDateTime FromDosDateTime(quint32 dosDateTime)
{
    const quint32 date = dosDateTime >> 16;
    const quint32 time = dosDateTime & 0xFFFF;
    const QDate day(int(date >> 9) + 1980, int((date >> 5) & 15), int(date & 31));
    const QTime clock(int(time >> 11), int((time >> 5) & 63), int(time & 31) * 2);
    // Catches values the bit fields can hold but no calendar has; 0 has month 0 and so gives an
    // invalid result.
    if (!day.isValid() || !clock.isValid())
        return {};
    return QDateTime(day, clock);
}
