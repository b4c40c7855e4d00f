#pragma once

#include <QString>

class CProfileFile;

// The [Security] section that makes a checklist (.qvd) or risk scoring system (.rmd) read-only or
// locks it with a password. A file is locked when a password is stored, and read-only when it is
// locked or "ReadOnly" is "1". The password is stored only in the form EncodeLibraryPassword makes;
// the functions here hand it out decoded, and it must never be logged or shown.

struct SLibraryFileSecurity
{
    bool readOnly = false;
    bool locked = false;
    QString password; // decoded; empty when the file is not locked
};

SLibraryFileSecurity ReadLibraryFileSecurity(const CProfileFile &file);
SLibraryFileSecurity ReadLibraryFileSecurity(const QString &path);
bool IsLibraryFileReadOnly(const QString &path);
bool HasLibraryFilePassword(const QString &path);
// False and an empty password when none is stored.
bool GetLibraryFilePassword(const QString &path, QString &password);

// Writes "ReadOnly" ("1", or removes it), and with readOnly and a password the stored form of the
// password (else removes it), keeping the file's last-write time. False with the reason when the file
// does not exist or cannot be written.
bool WriteLibraryFileSecurity(const QString &path, bool readOnly, const QString *password, QString *reason = nullptr);
