#pragma once

#include <QString>

class CRiskModel;

// How the risk scoring system editor saves a library system under the name typed in its grid.
struct SRiskModelLibrarySave
{
    // String ids of the refusals and of a failed write.
    static constexpr unsigned IDS_NAME_TAKEN = 420;
    static constexpr unsigned IDS_NOT_WRITTEN = 421;
    static constexpr unsigned IDS_BAD_CHARACTERS = 423;
    static constexpr unsigned IDS_NO_NAME = 424;
    // With the name: one that begins with a period or holds a control character.
    static constexpr unsigned IDS_NOT_A_FILE_NAME = 62760;

    bool saved = false;
    // The message to show when not saved.
    unsigned message = 0;
    // The name the system was saved under.
    QString savedName;
};

// Writes model into the library folder as "<newName>.rmd" and stamps the file's time into it.
// Refuses an empty name, a name that cannot name a library file, and a name another system of the
// library has (names compare ignoring case, as the library looks its files up). A name that differs
// from openedName only in case moves the file to the new spelling first. A Save under a new name
// (keepOpened false) removes the opened file, but only once the new one is written: a failed write
// leaves every file as it was and is reported.
SRiskModelLibrarySave SaveRiskModelToLibrary(CRiskModel &model,
    const QString &libraryFolder,
    const QString &openedName,
    const QString &newName,
    bool keepOpened);
