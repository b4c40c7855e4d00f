#pragma once

#include <QString>

// Folders that the update may write in as root while their user can change them (the library, the
// updates and the temporary folder): they are opened, and made, one part at a time from the root,
// and a part that is a symbolic link is refused, so that no link slipped in between a check and a
// write can turn the write elsewhere.

// The resolved form of a path: absolute, cleaned, symbolic links of its existing part resolved; the
// part that does not exist yet is appended as cleaned text.
QString ResolvePath(const QString &path);

enum class FolderCreation
{
    Existing, // every part must exist
    MakeMissing, // missing parts are made; as root, each gets the owner of the folder it is made in
};

// A descriptor of the folder (absolute), opened without following a link in any part; -1 with errno
// set when it cannot be opened or made. The caller closes it.
int OpenFolderWithoutLinks(const QString &folder, FolderCreation creation = FolderCreation::Existing);

// Lets the owner write the regular file at path (absolute, resolved), opened through its folder as
// above and changed through what was opened; a link, at the name or on the way to it, any other kind of
// file, and a file that has another name (a hard link) are left as they are. False when nothing was
// changed.
bool MakeOwnerWritable(const QString &path);

