#pragma once

#include <QString>

#include <optional>

#include <sys/stat.h>

// Risk scoring systems keep their last-modified time as a Windows FILETIME in local time: 100 ns
// intervals since 1601-01-01, counted on the local wall clock. These convert it from and to the
// file system's time stamps (UTC, nanoseconds).

// The local FILETIME of a UTC time stamp.
quint64 LocalFileTimeFromTimespec(const timespec &utc);
// The UTC time stamp of a local FILETIME; nothing when the value lies outside the dates a file
// system can hold.
std::optional<timespec> TimespecFromLocalFileTime(quint64 localFileTime);

// The current time as a local FILETIME.
quint64 CurrentLocalFileTime();

// The last-write time of a file; nothing when it cannot be read.
std::optional<timespec> GetFileWriteTime(const QString &path);
// Sets the last-write time of a file (its access time stays).
bool SetFileWriteTime(const QString &path, const timespec &utc);

// A local FILETIME as the short date of the default locale (the system's), a blank, and the time without
// seconds, under every locale.
QString FormatFileTimeText(quint64 localFileTime);
