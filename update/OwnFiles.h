#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// Removing what an update made in folders that others can write too (the temporary folder, the
// updates folder, the installation's folders). A path or a name found there proves nothing: only a
// regular file directly in the expected folder, of a name of ours, that belongs to the expected user
// goes. The folder is opened without following a link on the way and the file is looked at without
// following one at its name, so that no name can turn the removal against another file or folder.
// The folder is given as it was resolved (ResolvePath) when the run began and is never resolved again:
// one replaced by a link meanwhile is refused, not followed. Run as root for a user, call these with
// that user's own file identity, so that the kernel refuses what the user could not remove themselves.

using OwnNameTest = std::function<bool(const QString &name)>;

// Removes the file at path when its folder, as path states it and resolved now, is folder (resolved
// already), its name passes isOurs and it is a regular file of owner's. False when nothing was removed.
bool RemoveOwnFile(const QString &path, const QString &folder, const OwnNameTest &isOurs, uid_t owner);

// Removes every such file directly in folder, except those named in keep. Returns how many went.
int RemoveOwnFiles(const QString &folder, const OwnNameTest &isOurs, uid_t owner, const QStringList &keep = {});
