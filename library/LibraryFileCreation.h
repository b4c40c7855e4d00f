#pragma once

#include <QString>

// Which lists a new checklist takes from its source.
struct SChecklistSeed
{
    bool subProcesses = false; // names only
    bool users = false;
    bool tasks = false; // the default tasks, and with users each user's own tasks
    bool hazards = false; // categories, hazards and their descriptions
    bool riskReduction = false;
};

// Creates or updates the checklist file nameOrPath (a plain name is a file of the library folder, with
// ".qvd" added) with the description, and seeds it from the checklist source (same naming; empty for
// none) with the unmarked entries of the lists asked for, as permanent entries. Safety functions and
// opportunities are not copied. False with the reason when the file cannot be written; the caller
// tells the user (message 405).
bool CreateChecklistFile(const QString &nameOrPath,
    const QString &description,
    const QString &source,
    const SChecklistSeed &seed,
    QString *reason = nullptr);
