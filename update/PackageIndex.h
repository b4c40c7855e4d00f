#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// index.inf, the manifest at the root of every update package: which product it is for, its version,
// an optional new Updater and the files to install. An INI file; values are read as into a buffer of
// 2048 characters, and an empty value counts as missing.

// One [File<n>] section.
struct SPackageFileEntry
{
    QString name; // the file name, and the last part of its path inside the archive
    QString source; // folder inside the archive ("\" between names)
    QString target; // installation folder, may hold folder macros such as "[InstallDir]"
    QString version; // dotted; empty when not given
    QString date; // as written; see ParseIndexDate
    qint32 size = 0; // bytes; missing counts as 0
    // Permission bits, written as octal ("755"): a program stays a program when it is installed.
    // Nothing when not given (or not octal permission bits): the file keeps the installed one's.
    std::optional<unsigned> mode;
};

// What is wrong with an index's file list.
enum class PackageIndexError
{
    None,
    Unreadable, // the file cannot be read
    NoFiles, // [File1] has no Name
    IncompleteFile, // a section has Name but lacks Source or Target
    TooManyFiles, // a [File1002] section follows 1001 files
};

struct SPackageIndex
{
    static constexpr int MAX_FILES = 1001;

    QString productCode; // [General] ProductCode
    QString version; // [General] Version
    QString updaterVersion; // [Updater] Version
    QString updaterSource; // [Updater] Source: no new Updater when empty
    std::vector<SPackageFileEntry> files; // [File1] on, up to the first section without Name
};

struct SPackageIndexResult
{
    SPackageIndex index;
    PackageIndexError error = PackageIndexError::None;
    int errorSection = 0; // the [File<n>] that is incomplete or one too many
};

// Reads an index.inf. The identity and Updater values are read whatever the file list holds.
SPackageIndexResult ReadPackageIndex(const QString &path);

// Writes index as index.inf (a new file; an existing one is replaced). False with the reason when it
// cannot be written.
bool WritePackageIndex(const QString &path, const SPackageIndex &index, QString *reason = nullptr);

// A file's Date value: "month/day/year", optionally a blank and "hour:minute", as local time; month
// 1-12, day 1-31 (and a day the month has), year 1900-2050, hour 0-23, minute 0-59, decimal digits
// only. Nothing for any text that breaks these rules, which counts as no date.
std::optional<QDateTime> ParseIndexDate(const QString &text);

// A Mode value: octal permission bits up to 777; nothing for any other text.
std::optional<unsigned> ParseFileMode(const QString &text);

// The Date value for a local time, to the minute ("3/15/2008 14:05").
QString FormatIndexDate(const QDateTime &time);
