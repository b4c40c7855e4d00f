#pragma once

#include <QString>

// "LibConfig.dat" in the library folder: the shared library's settings of this installation.

QString GetLibConfigPath();

// The value (at most 254 characters), or the default when the file, the key or the value is missing.
QString ReadLibConfigValue(const QString &section, const QString &key, const QString &defaultValue = QString());
// The value's leading decimal digits; the default (or 0 without one) when it is missing.
unsigned ReadLibConfigNumber(const QString &section, const QString &key, const QString &defaultValue = QString());

// Writes the text; an empty text deletes the key. A read-only file is made writable first.
bool WriteLibConfigValue(const QString &section, const QString &key, const QString &text, QString *reason = nullptr);
bool WriteLibConfigNumber(const QString &section, const QString &key, unsigned number, QString *reason = nullptr);
// Writes "%u (%s)": the time stamp (seconds since 1970, UTC) and its local date and time, "None" for 0.
bool WriteLibConfigTimeStamp(const QString &section, const QString &key, quint32 stamp, QString *reason = nullptr);

// "Enabled" of the section "Shared Library": whether this installation uses a shared library.
bool SetSharedLibraryEnabled(bool enabled, QString *reason = nullptr);
