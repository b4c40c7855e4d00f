#pragma once

#include <QString>

#include "library/LibraryConfig.h"

// This installation's association with a shared library ([Shared Library] of LibConfig.dat), the time
// stamps it compares, and the names of the shared library's own configuration file.

// A time stamp: seconds since 1970, made from the UTC calendar fields read as if they were local time.
// Stamps are only compared with copies of stamps written the same way; 0 means none.
quint32 GetCurrentSharedLibTimeStamp();
// Short local date and time of a stamp; empty for 0.
QString FormatSharedLibTimeStamp(quint32 stamp);

bool IsSharedLibraryEnabled(); // SetSharedLibraryEnabled: LibraryConfig.h
bool IsSharedLibraryAutoCheck();
bool SetSharedLibraryAutoCheck(bool autoCheck, QString *reason = nullptr);

quint32 GetSharedLibraryTimeStamp();
bool SetSharedLibraryTimeStamp(quint32 stamp, QString *reason = nullptr);
quint32 GetSharedLibraryInstallTimeStamp();
bool SetSharedLibraryInstallTimeStamp(quint32 stamp, QString *reason = nullptr);
quint32 GetSharedLibraryNotifyTimeStamp();
bool SetSharedLibraryNotifyTimeStamp(quint32 stamp, QString *reason = nullptr);
QString GetSharedLibraryTimeStampText();
QString GetSharedLibraryInstallTimeText();

// The stored folder and the network name of its mount ("Path", "RemoteName").
QString GetSharedLibraryStoredPath();
QString GetSharedLibraryRemoteName();
bool StoreSharedLibraryPath(const QString &path, const QString &remoteName, QString *reason = nullptr);

// folder + "/qvslib.cfg"; whether it exists.
QString MakeSharedLibConfigPath(const QString &folder);
bool IsSharedLibraryFolder(const QString &folder);

// "<user> on <computer>", one of them when the other is unknown, empty when neither is.
QString GetUserAndComputerName();

// [General] Description of a valid configuration file (compared without regard to case).
QString SharedLibConfigDescription();
