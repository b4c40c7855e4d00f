#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

#include "update/UserSession.h"

// Who the updater programs run as. An update runs as the user who owns the installation folder (the
// main program starts the pre-updater through pkexec when that is not its own user); the main program
// is started again as the user who asked for the update, never as root.

// The effective user owns folder.
bool IsInstallationOwner(const QString &folder);

// The user to start the main program again as: the one pkexec names in PKEXEC_UID (pkexecUid, empty
// when not started through pkexec), else the effective user. Nothing when that user is root, or when
// it is another user the process cannot switch to (it is not root).
std::optional<uid_t> RestartUser(uid_t effectiveUser, const QByteArray &pkexecUid);

// The user who asked for the update: the one pkexec names in PKEXEC_UID when the process runs as root
// (pkexecUid as for RestartUser), else the effective user. What the update made for that user in shared
// folders (the hand-over files) belongs to them.
uid_t RequestingUser(uid_t effectiveUser, const QByteArray &pkexecUid);

// The home folder of the user pkexec names in PKEXEC_UID when this process runs as root on that user's
// behalf; nothing otherwise. pkexec gives the program root's environment, while the update's settings
// (the library folder) are that user's.
std::optional<QString> PkexecCallerHome();

// Starts program detached with arguments (each one argument, no shell) in workingFolder, as user, in
// session (the user's, as their program handed it over): its display, settings, runtime folder and
// session bus variables are the session's, each left out that the session does not set. When user is
// another user than the effective one, the child takes that user's groups and ids, and its HOME, USER
// and LOGNAME, before anything runs, and of this process's environment only the language and the
// toolkit's platform. An empty session (a hand-over of an older program) leaves the display and runtime
// folder variables of this process's environment. False when it could not be started or the ids not
// taken.
bool StartProgramAs(uid_t user,
    const QString &program,
    const QStringList &arguments,
    const QString &workingFolder,
    const SUserSession &session);
