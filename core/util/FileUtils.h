#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <optional>

// Folders and files. "Read-only" is a file without write permission bits; clearing a folder's
// attributes gives its owner write permission back. Entries whose names begin with "." are hidden and
// are neither found as files nor deleted.
//
// Where a function takes a "path or pattern", the last component may hold the wildcards "*" and "?";
// patterns match ignoring case, as stored patterns were written for a file system that ignores case,
// and "*.*" matches every name, with or without an extension.

// The error code CreateDirectoryTree returns when a file, not a folder, holds the name.
constexpr int ERROR_ALREADY_EXISTS = 183;

// Creates the folder and any missing parents. 0 on success and when the folder already exists;
// ERROR_ALREADY_EXISTS when a file of that name is in the way; otherwise the errno of the failure.
int CreateDirectoryTree(const QString &path);

// The same, for a text that may be empty: an empty path answers 1.
int CreateDirectoryTreeStr(const QString &path);

// The first entry found for the path or pattern is a folder.
bool IsDirectory(const QString &pathOrPattern);

// At least one entry matches that is not a folder and whose name does not begin with ".".
bool FileExists(const QString &pathOrPattern);

// FileExists of pattern inside folder; false when either is empty.
bool FolderContainsMatch(const QString &folder, const QString &pattern);

// The folder holds no file (subfolders do not count, hidden files do); true for a missing folder.
bool IsDirectoryEmpty(const QString &folder);

// Deletes every entry of folder that is not a subfolder and whose name does not begin with ".", after
// giving the folder its owner write permission; subfolders stay. With removeFolder the folder itself is
// removed afterwards, which succeeds only when it is then empty. True when everything asked was done
// (a missing folder counts as done).
bool DeleteDirectoryTree(const QString &folder, bool removeFolder);

// Removes an empty folder; false for an empty path.
bool RemoveFolder(const QString &path);

// Deletes the files matching mask inside folder (not folders, not names beginning with "."). False
// when an argument is empty or a matching file could not be deleted.
bool DeleteFilesByMask(const QString &folder, const QString &mask);

// The low 32 bits of the size of an existing file; 0 when FileExists fails.
quint32 GetFileSize32(const QString &path);

// The times of the first entry found, in UTC, each into its out argument when that is given. "Created"
// is the birth time where the file system records it, else the time of the last metadata change.
// False when nothing is found.
bool GetFileTimes(const QString &pathOrPattern, QDateTime *created, QDateTime *accessed, QDateTime *written);

// Sets the access and write times of an existing file that can be opened for writing; a null pointer
// leaves that time unchanged. Linux file systems keep no settable creation time, so created is not
// applied.
bool SetFileTimes(const QString &path, const QDateTime *created, const QDateTime *accessed, const QDateTime *written);

// Receives the progress of CopyFileWithProgress: a range, then positions inside it. The receiver
// repaints on each position.
class ICopyProgress
{
public:
    virtual ~ICopyProgress() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPosition(int position) = 0;
};

// CopyFileWithProgress results.
constexpr int COPY_SUCCEEDED = 0;
constexpr int COPY_FAILED = 32;
constexpr int COPY_CANCELLED = 1223;

// Copies source to target in chunks of chunkSize bytes, reporting progress (one position per
// chunks / 1000 chunks) and stopping before the next chunk once *cancel is set. The copy is written to a
// temporary file beside target and renamed over it only when complete, so a failed or cancelled copy
// leaves target as it was. Refused (COPY_FAILED) when the source is missing, target is the source
// itself, or an existing target is read-only.
int CopyFileWithProgress(const QString &source,
    const QString &target,
    ICopyProgress *progress,
    qint64 chunkSize,
    const std::atomic_bool *cancel);

// path when no entry of that name exists; otherwise "name-N.ext" in the same folder with the lowest N
// from 1 that is free. The extension is the file name's own: a dot in a folder name does not count, nor
// does the leading dot of a name such as ".profile". Nothing when every N up to 9999 is taken.
std::optional<QString> MakeUniqueFileName(const QString &path);
