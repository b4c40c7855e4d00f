/*
 * Converts between UTC timespec values and 64-bit local file times, which count 100 ns ticks since
 * 1601 on the local wall clock, and reads, sets and formats file times. GetFileWriteTime and
 * SetFileWriteTime work in UTC, so a stored local value has to pass through
 * TimespecFromLocalFileTime before it is set on a file.
 */
#include "riskscoring/FileTime.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <fcntl.h>

#include "core/util/TimeFormat.h"

namespace {

// Seconds from 1601-01-01 to 1970-01-01, and FILETIME ticks per second.
constexpr qint64 kEpochDifference = 11644473600;
constexpr qint64 kTicksPerSecond = 10000000;

// The local wall-clock time of a UTC second, expressed as seconds since 1970 on that wall clock.
qint64 LocalWallSeconds(qint64 utcSeconds)
{
    // Takes the offset in force at that instant, so summer and winter dates shift differently; at
    // one hour ahead, 0 becomes 3600.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toLocalTime();
    return utcSeconds + local.offsetFromUtc();
}

} // namespace

quint64 LocalFileTimeFromTimespec(const timespec &utc)
{
    const qint64 wall = LocalWallSeconds(utc.tv_sec);
    // A time before 1601 would wrap round in the unsigned result.
    if (wall < -kEpochDifference)
        return 0;
    return quint64(wall + kEpochDifference) * kTicksPerSecond + quint64(utc.tv_nsec / 100);
}

std::optional<timespec> TimespecFromLocalFileTime(quint64 localFileTime)
{
    const qint64 wall = qint64(localFileTime / kTicksPerSecond) - kEpochDifference;
    const QDateTime wallAsUtc = QDateTime::fromSecsSinceEpoch(wall, Qt::UTC);
    // Reads the same date and clock digits as local time, which lets Qt apply the zone's offset
    // for that date.
    const QDateTime local(wallAsUtc.date(), wallAsUtc.time(), Qt::LocalTime);
    if (!wallAsUtc.isValid() || !local.isValid() || wallAsUtc.date().year() > 9999)
        return std::nullopt;
    timespec utc{};
    utc.tv_sec = time_t(local.toSecsSinceEpoch());
    utc.tv_nsec = long(localFileTime % kTicksPerSecond) * 100;
    return utc;
}

quint64 CurrentLocalFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalFileTimeFromTimespec(now);
}

std::optional<timespec> GetFileWriteTime(const QString &path)
{
    struct stat info
    {
    };
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

bool SetFileWriteTime(const QString &path, const timespec &utc)
{
    // UTIME_OMIT leaves the access time untouched; only the second entry, the write time, changes.
    const timespec times[2] = {{0, UTIME_OMIT}, utc};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

QString FormatFileTimeText(quint64 localFileTime)
{
    const qint64 wall = qint64(localFileTime / kTicksPerSecond) - kEpochDifference;
    // The value is already wall-clock time; treating it as UTC prevents a second shift.
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(wall, Qt::UTC);
    const QLocale locale;
    return locale.toString(shown.date(), QLocale::ShortFormat) + u' '
        + locale.toString(shown.time(), ShortTimeFormatWithoutSeconds(locale));
}
