#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// The updates folder a run takes its hand-over from. The main program names it on the command line,
// since a run through pkexec cannot rely on finding the user's settings; the run may be root's and the
// folder is one its user can change, so it is taken only as a real folder of that user's: an absolute
// path with no link in any part, owned by user, opened with user's own file identity. Without a named
// folder, the one the settings give (GetUpdatesFolder).
struct SHandOverFolder
{
    QString path; // resolved; empty when the named folder was refused
    bool named = false; // the command line named it
};
SHandOverFolder ChooseUpdatesFolder(
    const QString &named, const std::optional<QString> &libraryFolder, const QString &programFolder, uid_t user);
