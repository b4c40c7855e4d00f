#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The private folders that hold the plain copies of an open analysis's attachments. Each carries a
// lock file as the program's mark: it tells the folders of this program from anything else in the
// temporary folder, and whether the run that made a folder is still alive.

// Marks folder as held by this run for as long as the returned lock lives; null when the mark cannot
// be written.
std::unique_ptr<QLockFile> MarkAttachmentFolder(const QString &folder);

// Removes the attachment folders that runs of this user left in tempFolder when they ended without
// closing their analysis (killed, crashed): folders named as the program names them, owned by this
// user, with the program's mark, and held by no running instance. Anything else stays. Returns how
// many folders were removed.
int RemoveAbandonedAttachmentFolders(const QString &tempFolder);
