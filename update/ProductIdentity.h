#pragma once

#include <QString>

// What the main program and the two updater programs agree on about the installation they update.
// The updater programs carry the same values; none of them may change without the others.

// Names the installation and is the base of the coordination mutexes' names. Every package's
// index.inf must carry it exactly (upper case, braces).
inline const QString UPDATE_PRODUCT_CODE = QStringLiteral("{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}");

// The version this program is, as it is compared with the version of a package.
inline const QString UPDATE_INSTALLED_VERSION = QStringLiteral("9.1.1");

inline const QString UPDATE_PRODUCT_NAME_SHORT = QStringLiteral("quillestra");
inline const QString UPDATE_PRODUCT_NAME_LONG = QStringLiteral("quillestra 9");

// The executables of the installation folder that take part in an update: the main program, Updater
// and the pre-updater Trevalon, installed side by side.
inline const QString MAIN_PROGRAM_FILE_NAME = QStringLiteral("quillestra");
inline const QString UPDATER_FILE_NAME = QStringLiteral("updater");
inline const QString PRE_UPDATER_FILE_NAME = QStringLiteral("trevalon");

// The entry name of a new Updater inside a package, after its [Updater] Source folder and "\". The
// package format names it so on every system.
inline const QString PACKAGE_UPDATER_ENTRY_NAME = QStringLiteral("Updater.exe");

// The hand-over files in the updates folder.
inline const QString UPDATER_INI_FILE_NAME = QStringLiteral("Updater.ini");
inline const QString HISTORY_LOG_FILE_NAME = QStringLiteral("History.log");
inline const QString PACKAGE_INDEX_FILE_NAME = QStringLiteral("index.inf");
