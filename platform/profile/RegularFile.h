#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Safe access to files that other people and programs can change (shared folders, library files):
// only regular files are opened, a FIFO or a device never blocks or floods the reader, reads stop at
// a stated size, and a replacement is written as a new file renamed over the old entry, so that a
// symbolic link in its place is replaced and never written through.
//
// Reasons are phrases without the file's name ("it is not a regular file"), for messages that name
// the file themselves.

enum class FileLinks
{
    Follow, // a link to a regular file is read as that file
    Refuse // a link is refused, whatever it points to
};

enum class FileOpenResult
{
    Opened,
    Missing,
    Failed
};

// Opens path read-only into file (which must not be open) when it is a regular file.
FileOpenResult OpenRegularFile(QFile &file, const QString &path, FileLinks links, QString *reason);

// Why the entry at path is no regular file to open, or an empty text when it is one or is missing.
// A quick look for messages: OpenRegularFile checks again as it opens.
QString NotRegularFileReason(const QString &path, FileLinks links);

// Reads the whole of a regular file of at most limit bytes into data.
FileOpenResult ReadRegularFile(const QString &path, qint64 limit, FileLinks links, QByteArray &data, QString *reason);

// "it is larger than 32 MB" (or "256 KB"): the reason for a file past its limit.
QString FileTooLargeReason(qint64 limit);

// A reason as a sentence of its own ("It is a folder."), for messages that put it on a line alone.
QString ReasonSentence(const QString &phrase);

// The reason a call of the C library just failed for, as the system words it.
QString SystemErrorReason();

// A new file written next to an entry and renamed over it on Commit. The new file takes the mode of
// the regular file it replaces (for a new file: what the process's umask allows); it is removed
// when the object goes without a Commit.
class CFileReplacement
{
public:
    explicit CFileReplacement(QString path);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement &) = delete;
    CFileReplacement &operator=(const CFileReplacement &) = delete;

    // Creates the new file; false with the reason.
    bool Open(QString *reason);
    // Writes all of bytes; false with the reason.
    bool Write(const char *bytes, qint64 size, QString *reason);
    // Flushes the new file and renames it over the entry; false with the reason, the entry unchanged.
    bool Commit(QString *reason);

private:
    QString m_path;
    QString m_tempPath;
    int m_fd = -1;
};
