#pragma once

#include <QString>

#include <optional>

// The network library: a folder (setting 101, usually on a file server) from which an administrator
// hands out checklists and risk scoring systems. The administrator announces a new version by
// rewriting the folder's "LibInfo.dat"; setting 102 keeps the stamp of the version last copied here.
// The checklist's side of the update is CDynamicChecklist::IsNetworkUpdateAvailable and
// CDynamicChecklist::NetworkLibraryUpdate.

// Setting 101 as stored.
QString GetNetworkLibraryPath();
// Where the network library is reached: a "//server/share/..." path is looked up among the mounted
// shares, any other path is used as it stands; empty when setting 101 is empty.
QString GetNetworkLibraryFolder();

// Whether the network library's folder exists and can be read. Shares are mounted by the system on
// Linux, so there is nothing to connect and nobody to ask: interactive is accepted for the callers'
// sake. With connect, a share path is looked for among the mounted shares; without it the stored
// path must be a folder itself. Shows nothing: the caller words the failure.
bool ConnectNetworkLibrary(bool interactive, bool connect = true);

// The stamp of the network library's current version: the last-write time of its "LibInfo.dat" in
// seconds since the epoch (the file's content carries no agreed stamp, and the administrator rewrites
// it for every version). Empty when the file is missing.
std::optional<quint32> GetNetworkLibraryStamp(const QString &folder);
