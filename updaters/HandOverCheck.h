#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

struct SUpdaterIni;

// What the updater programs check of a hand-over before they use it. Updater.ini and the archive lie in
// folders their user can write, so neither is trusted as it stands: the paths must lie in the updates
// or the temporary folder, and the archive must still be the package the main program checked.

// path, resolved, lies in one of the folders (resolved likewise).
bool IsInAllowedFolder(const QString &path, const QStringList &folders);

enum class ArchiveCheck
{
    Verified,
    Missing, // the archive file does not exist
    Unreadable, // it cannot be copied into the work folder
    NotVerified, // signature or digest missing or wrong
};

// Copies the archive into copyPath (a file in the run's private work folder) and checks the copy: its
// SHA-256 must be the ArchiveDigest of Updater.ini, and its scrambled form must carry the package's
// signature made with the release key built into the program. Only the copy is used afterwards, so
// the archive cannot change between the check and its use. The archive lies in a folder of user's (who
// asked for the update): it is opened with that user's own file identity, the copy with the run's.
ArchiveCheck CopyVerifiedArchive(const SUpdaterIni &ini, const QString &copyPath, uid_t user);
