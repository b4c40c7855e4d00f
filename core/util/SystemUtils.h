#pragma once

#include <QString>

// Handles every event waiting for the calling thread before returning, so that a long operation on
// the user-interface thread keeps its windows painted and its Cancel button alive.
void PumpMessages();

// Whether path names a folder the program can use. Network shares are mounted by the system on Linux,
// so connecting needs nothing more than the folder being there: connect is accepted for the callers'
// sake and never asks for credentials. The root "/" always answers true; one trailing "/" is ignored;
// an empty path answers false.
bool ConnectNetworkPath(const QString &path, bool connect);

// Writes the built-in file resource id to a new file at path. False, with nothing created, when the
// resource does not exist, path already exists (it is never overwritten) or the file cannot be
// written completely.
bool SaveResourceToFile(unsigned id, const QString &path);
