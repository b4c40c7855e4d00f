#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "update/UserSession.h"

// Updater.ini, the hand-over file the main program writes into the updates folder for the two updater
// programs: section [General] only. The option keys double as the updaters' command-line switches.

// The ten updater options, by id.
enum class UpdaterOption
{
    Silent = 0,
    LaunchApp = 1,
    IgnoreReadOnly = 2,
    IgnoreDates = 3,
    IgnoreVersions = 4,
    ForceAll = 5,
    NoFinishDialog = 6,
    NoDeleteArchive = 7,
    NoDeleteIni = 8,
    AllowRestrictedUsers = 9,
};
inline constexpr int UPDATER_OPTION_COUNT = 10;

// The option's key and switch name ("Silent"...); empty for an id out of range.
QString UpdaterOptionName(int id);

// The option named so, ignoring case.
std::optional<UpdaterOption> FindUpdaterOption(const QString &name);

// What the main program hands over. Empty texts are written as they are, except Dat and NewUpdater,
// which are left out when empty; an option is written only when set (as "1").
struct SUpdaterIni
{
    QString archive; // the unscrambled package in the temporary folder
    QString dat; // the downloaded package; empty for a package given by hand
    QString currentVersion;
    QString packageVersion;
    QString productCode;
    QString productNameShort;
    QString productNameLong;
    QString parentModule; // the main program's executable
    QString libraryDir;
    QString sharedLibraryDir; // reserved: always written, empty
    QString newUpdater; // a newer Updater taken from the package
    // What lets the updaters check the archive again before they use it, as Updater.ini lies in a
    // folder its user can write: the package's signature (EncodeSignatureText) and the SHA-256 of the
    // unscrambled archive (upper-case hex). Written after the keys above.
    QString packageSignature;
    QString archiveDigest;
    // The user's session the main program runs in (written after the keys above, each only when set),
    // which the updaters take in place of anything they could find by themselves.
    SUserSession session;
    // The options' values as read ("%u"); the main program writes AllowRestrictedUsers and LaunchApp.
    std::array<quint32, UPDATER_OPTION_COUNT> options{};
    // Which option keys the file holds (as read), so that a key set to 0 overrides a switch.
    std::array<bool, UPDATER_OPTION_COUNT> optionPresent{};

    bool Option(UpdaterOption option) const { return options[static_cast<int>(option)] != 0; }
    void SetOption(UpdaterOption option, quint32 value) { options[static_cast<int>(option)] = value; }
};

// Writes the main program's keys into path in their order, keeping every other line of an existing
// file; a read-only file is made writable first. Dat, NewUpdater and the session's keys are removed
// when empty, and AllowRestrictedUsers and LaunchApp when off; the other options are written only when
// set, so that options an administrator put into the file stay. False with the reason when the file
// cannot be written (it is then left as it was).
bool WriteUpdaterIni(const QString &path, const SUpdaterIni &ini, QString *reason = nullptr);

// The ArchiveDigest of a file: its SHA-256 in upper-case hex; nothing when it cannot be read.
std::optional<QString> ComputeArchiveDigest(const QString &path);

// Reads every key the updaters read; an option key's value counts when present. Nothing when the
// file does not exist.
std::optional<SUpdaterIni> ReadUpdaterIni(const QString &path);

// The updater switches in text ("/Silent /LaunchApp"), each as one argument in its own spelling
// ("/Silent"). A word that is not "/" or "-" and an option name goes into unknown, and the
// switches are then not to be used.
QStringList ParseUpdaterSwitches(const QString &text, QStringList *unknown);
