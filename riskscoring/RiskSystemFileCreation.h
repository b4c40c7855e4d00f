#pragma once

#include <QString>

// Creates a risk scoring system file from another one: the library's "new system from template" step.
// nameOrPath and source are either system names (files "<name>.rmd" of the library folder, under the
// library's file name rule) or absolute paths. The copy replaces a file of that name, gets description, and records its
// own creation as its last modification. False, with the reason, when the source is missing or a file cannot be
// written; the caller tells the user (message 421).
bool CreateRiskSystemFile(
    const QString &nameOrPath, const QString &description, const QString &source, QString *reason = nullptr);
