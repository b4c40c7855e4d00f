#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Where network shares are mounted. A shared library on Linux lies on a mounted share (NFS, SMB,
// a desktop's GVFS mount) or in any folder; the share a folder's mount comes from is kept beside the
// folder so that the folder is found again when the share is later mounted elsewhere.

struct SMountEntry
{
    QString source; // "//server/share", "server:/export"
    QString mountPoint;
    QString type;
};

// The lines of a mount table ("/proc/self/mounts" layout, octal escapes decoded).
std::vector<SMountEntry> ParseMountTable(const QByteArray &text);
// The system's mount table.
std::vector<SMountEntry> ReadMountTable();

// The network source of the mount that holds path; empty on a local file system.
QString NetworkSourceOfPath(const QString &path, const std::vector<SMountEntry> &mounts = ReadMountTable());

// "//server/share/..." or "\\server\share\...".
bool IsNetworkSharePath(const QString &path);
// Where such a path lies in the mounted shares (the share's mount points with the rest of the path);
// empty when the share is not mounted.
QStringList ResolveNetworkSharePath(const QString &path, const std::vector<SMountEntry> &mounts = ReadMountTable());
// The places path would have on the mounts of source now, for each way of splitting path into an
// old mount point and the rest below it, deepest first.
QStringList RelocateOnNetworkSource(
    const QString &path, const QString &source, const std::vector<SMountEntry> &mounts = ReadMountTable());
