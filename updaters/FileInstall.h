#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// What lies at a target file's name, looked at without following a symbolic link.
enum class TargetKind
{
    Missing,
    RegularFile,
    Other, // a symbolic link, a folder, a device, a pipe or a socket
};
TargetKind GetTargetKind(const QString &path);

// Installs one file: source is copied in blocks into a new file beside target, every write and the
// final flush are checked, and only a complete copy is renamed over target's name, which is thus never
// left truncated: on any failure it stays as it was. A target that is anything but a regular file (a
// symbolic link above all) is refused and left alone: the update runs with the installation's rights,
// and a link would turn its write against the file the link names. The target's folder is walked from
// the root without following a link, so that none can be slipped in between the checks and the write.
//
// The new file gets mode when given (permission bits only), else the permissions of the file it
// replaces, else those of a new file; when the run may, it keeps the owner of the file it replaces. It
// gets the source's times. progress(done, total) follows the blocks; when it returns false the copy
// stops and fails. beforeWriting is told the path of the new file before it is made, so that the run
// can note it for a later run, should it be killed; when it returns false nothing is made.
//
// targetUser: the target's folder is that user's (the update runs as root for them): once the source is
// open, everything at the target is done with the user's own file identity, and the new file is theirs.
bool InstallFile(const QString &source,
    const QString &target,
    qint64 blockSize,
    const std::function<bool(qint64 done, qint64 total)> &progress,
    QString *reason = nullptr,
    std::optional<unsigned> mode = std::nullopt,
    std::optional<uid_t> targetUser = std::nullopt,
    const std::function<bool(const QString &partialPath)> &beforeWriting = {});

// The name of a new file InstallFile writes beside its target until it is complete. One that a killed
// run left behind is found by it.
bool IsPartialInstallName(const QString &name);
