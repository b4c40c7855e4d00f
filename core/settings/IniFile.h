#pragma once

#include <QString>

#include <optional>

// The INI helpers the program's own files use on top of platform/profile.

// Reads a key of at most 255 characters. A missing file, key or empty value gives the default; an
// empty default gives "0" for a number. The result goes to text when given, else to number, converted
// as a signed decimal (leading blanks and sign, digits up to the first other character).
void ReadIniString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &defaultValue,
    QString *text,
    int *number = nullptr);

// Makes an existing file writable, then writes text, or the number in unsigned decimal when no text
// is given; an empty text deletes the key. False with the reason when the write fails; the file is
// then left as it was.
bool WriteIniValue(const QString &fileName,
    const QString &section,
    const QString &key,
    const std::optional<QString> &text,
    unsigned number,
    QString *reason = nullptr);
