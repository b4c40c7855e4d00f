#pragma once

#include <QString>
#include <QStringList>

#include "platform/profile/ProfileFile.h"

// One-call access to an INI file, for callers that read or write a few keys: each call loads the
// file, and each write saves it at once (atomically), so there is no cache to flush. A write holds
// the file's CProfileLock from its load to its save, so that writes of other processes to the same
// file at the same time are kept, not overwritten. Callers that
// read or write many keys of one file use CProfileFile, which parses the file once.
//
// Reads of a missing or unreadable file give the default (an unreadable file is logged). A buffer
// size is the caller's buffer in characters, terminator included: a value is cut to size - 1
// characters, and a list that does not fit comes back incomplete, as the Windows functions fill it.
// Writes return false with the reason when the file cannot be read or written; the file is then
// left as it was. A file larger than sizeLimit bytes is not read: for reads it is unreadable, and
// writes refuse it.

// A list of names or "key=value" lines as it fits into the caller's buffer.
struct CProfileList
{
    QStringList items;
    bool complete = true; // false when the buffer could not hold the whole list
};

// Cuts a list the way a buffer of bufferSize characters holds it: each item followed by a
// terminator, one more terminator at the end; the first item that does not fit is cut to what
// remains and ends the list.
CProfileList FitProfileList(const QStringList &items, int bufferSize);

QString ReadProfileString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &defaultValue,
    int bufferSize,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
int ReadProfileInt(const QString &fileName,
    const QString &section,
    const QString &key,
    int defaultValue,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
CProfileList ReadProfileSectionNames(
    const QString &fileName, int bufferSize, qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
CProfileList ReadProfileKeyNames(
    const QString &fileName, const QString &section, int bufferSize, qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
CProfileList ReadProfileSection(
    const QString &fileName, const QString &section, int bufferSize, qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);

// Sets the key; the file and the section are created as needed.
bool WriteProfileString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &value,
    QString *reason = nullptr,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
// Removes the key; a missing file, section or key is no error and creates nothing.
bool DeleteProfileKey(const QString &fileName,
    const QString &section,
    const QString &key,
    QString *reason = nullptr,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
// Removes the section with all its lines; a missing file or section is no error and creates nothing.
bool DeleteProfileSection(const QString &fileName,
    const QString &section,
    QString *reason = nullptr,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
// Replaces the content of the section with "key=value" lines.
bool WriteProfileSection(const QString &fileName,
    const QString &section,
    const QStringList &lines,
    QString *reason = nullptr,
    qint64 sizeLimit = CProfileFile::MAX_FILE_SIZE);
