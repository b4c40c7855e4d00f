#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// History.log in the updates folder: one [Update<n>] section per updater run, counted by [General]
// Count. Written by Updater at the end of each run, read by the update history dialog.

struct SHistoryEntry
{
    QString component = QStringLiteral("Product");
    QString date; // local date and time as the system writes them
    QString version; // the package's version
    QString priorVersion; // the version that was installed
    qint32 result = 0; // the exit code: 0 success, 1 cancelled, else an error
    QString updaterVersion;
    // How the run ended, in the words it told the user; and the package's files it did not install
    // (the whole package when it ended before installing). Written only when not empty.
    QString outcome;
    QString notInstalled;
};

// The entries 1 to Count in file order (values read as into a 2048-character buffer; Result as
// "%u", so "-8" reads back as -8). Empty when the file is missing.
std::vector<SHistoryEntry> ReadHistoryLog(const QString &path);

// Appends an entry: creates the folder when missing, makes a read-only log writable, writes Count
// increased by one and then the new section. False with the reason when it cannot be written. The
// folder is its user's: path is taken as resolved (ResolvePath, when the run began), and the log is
// written only when no part of it is a symbolic link. Run as root for that user, call it with the
// user's own file identity, so that the log stays theirs and nothing is written they could not write.
bool AppendHistoryLog(const QString &path, const SHistoryEntry &entry, QString *reason = nullptr);

// The Date of an entry: the short date of the system's locale, a blank, and its time without seconds.
QString FormatHistoryDate(const QDateTime &localTime);
