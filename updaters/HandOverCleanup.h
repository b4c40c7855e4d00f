#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

struct SUpdaterIni;

// What the updater programs remove of a hand-over. Updater.ini lies in a folder its user can write and
// the programs may run as root: a path it states is never removed as it stands. Only what the hand-over
// itself made goes: a file of the hand-over's own names, directly in the folder it is made in, a regular
// file reached without a link, that belongs to the user who asked for the update. What lies in that
// user's folders is removed with the user's own file identity. The folders are given resolved, as when
// the run began (ResolvePath).

// The user who asked for this run's update (pkexec's caller when it runs as root for one).
uid_t UpdateRequester();

// The archive and the new Updater that ini names, each when it is a hand-over file of its kind of
// user's directly in one of handOverFolders (this run's temporary folder and the updates folder).
void RemoveHandedOverFiles(const SUpdaterIni &ini, const QStringList &handOverFolders, uid_t user);

// Updater.ini in updatesFolder, when it is a regular file of user's there: a hand-over that failed
// before the updater took it over is not left to be taken for a new one.
void RemoveUpdaterIni(const QString &updatesFolder, uid_t user);

// The downloaded package ini names (Dat), when it is one of user's: a ".dat" file or a temporary file of
// the update client directly in the updates folder, or such a temporary file directly in tempFolder
// (where an older main program put a package whose address names no file).
bool RemoveDownloadedPackage(
    const SUpdaterIni &ini, const QString &updatesFolder, const QString &tempFolder, uid_t user);

// What earlier runs left that nothing uses any more: the hand-over files of user's in handOverFolders
// but those ini names (the current hand-over), and the half-written files of installs that were killed:
// the effective user's in installFolders (the installation's own), user's in userFolders (the library
// and the temporary folder), removed there with user's own file identity. Call it only while no other
// updater program runs.
void RemoveLeftovers(const SUpdaterIni &ini,
    const QStringList &handOverFolders,
    uid_t user,
    const QStringList &installFolders,
    const QStringList &userFolders);
