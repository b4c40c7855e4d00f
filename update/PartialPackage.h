#pragma once

#include <QString>

// A download broken off (the program ended while it ran) leaves the start of a package in the updates
// folder. Beside it lies a record of the package it is the start of: its address and the size and
// digest its manifest announced. A later download continues the file only when the record names the
// package now announced; any other leftover is fetched again from its start.
struct SPackageIdentity
{
    QString url;
    quint64 size = 0;
    QString signature;

    bool operator==(const SPackageIdentity &other) const = default;
};

// Records, before a download begins, which package the file at packagePath is going to hold.
bool RememberPartialPackage(const QString &packagePath, const SPackageIdentity &identity);
// Whether the file at packagePath is the start of that package: recorded for it and shorter than it.
bool IsStartOfPackage(const QString &packagePath, const SPackageIdentity &identity);
// Removes the record, once the download has ended either way.
void ForgetPartialPackage(const QString &packagePath);
