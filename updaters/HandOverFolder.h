#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// What the main program names for a run that may be root's lies where its user can change it, so a
// path is taken only as a real one of that user's: absolute, with no link in any part, owned by user,
// looked at with user's own file identity.

// path is such a folder of user's; its cleaned form (with no link on the way, the resolved one) when it
// is, else nothing.
std::optional<QString> UsersOwnFolder(const QString &path, uid_t user);

// path is such a file of user's (a regular file or a socket), in a folder reached without a link that
// may be anyone's (as /tmp); its cleaned form when it is, else nothing.
std::optional<QString> UsersOwnFile(const QString &path, uid_t user);

// The updates folder a run takes its hand-over from. The main program names it on the command line,
// since a run through pkexec cannot rely on finding the user's settings; it is taken only as a folder
// of user's (UsersOwnFolder). Without a named folder, the one the settings give (GetUpdatesFolder).
struct SHandOverFolder
{
    QString path; // resolved; empty when the named folder was refused
    bool named = false; // the command line named it
};
SHandOverFolder ChooseUpdatesFolder(
    const QString &named, const std::optional<QString> &libraryFolder, const QString &programFolder, uid_t user);
