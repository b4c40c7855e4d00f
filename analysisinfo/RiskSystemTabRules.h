#pragma once

#include <QString>

class CRiskModel;

// The rules of the "Risk Scoring System" tab. The tab edits a working copy of the analysis's system;
// locking, read-only, activation and saving act on that copy or on library files.

// What the lock and read-only buttons offer for the working copy's security state.
struct SRiskSystemLockButtons
{
    bool nextSetsReadOnly = true; // the read-only button sets read-only (else clears it)
    bool nextLocks = true; // the lock button locks (else unlocks)
    unsigned readOnlyCaption = 0; // string id: "Set &Read-only" or "Clear &Read-only"
    unsigned lockCaption = 0; // string id: "Loc&k..." or "Unloc&k..."
    bool readOnlyEnabled = true; // a locked system's read-only state is cleared by unlocking only

    static SRiskSystemLockButtons Of(const CRiskModel &workingCopy);
};

// Locks the working copy with password: locked and read-only, the password kept upper-cased (passwords
// ignore case) in its stored form.
void LockRiskSystem(CRiskModel &workingCopy, const QString &password);
// Whether typed unlocks the working copy: equal to its password, ignoring case.
bool UnlockPasswordMatches(const CRiskModel &workingCopy, const QString &typed);
// Unlocks: no password; read-only stays unless clearReadOnly.
void UnlockRiskSystem(CRiskModel &workingCopy, bool clearReadOnly);

// The message that stops "Set Active" and "Edit" on a protected working copy: 1036 locked, 1035
// read-only, 0 when it may be changed.
unsigned ProtectedRiskSystemMessage(const CRiskModel &workingCopy);

// Loads the library system name for "Set Active". When it does not load, the user is told why (the
// file is missing or not a system, or written by a newer version) and false is returned: nothing may
// change then.
bool LoadRiskSystemToActivate(const QString &libraryFolder, const QString &name, CRiskModel &system);

// Whether a name may name a library system file: not empty, none of \ / : * ? " < > |, no control
// character, not beginning with ".".
bool IsPlainRiskSystemName(const QString &name);

// Where "Save >>" writes the working copy first, by its name.
struct SRiskSystemSaveTarget
{
    enum class Step
    {
        Write, // no library file has the name: write at once
        AskOverwrite, // a library file has the name: Overwrite / Save As / Cancel
        AskName, // the name cannot name a file: ask for another (Save As)
    };

    Step step = Step::AskName;
    QString path; // the file to write (Write, AskOverwrite)
};
SRiskSystemSaveTarget RiskSystemSaveTarget(const QString &libraryFolder, const QString &name);

// What a name typed in "Save Risk Scoring System As" comes to: the file to write, or the message that
// refuses the name and says why: it cannot name a file, a library system has it already (420), or
// there is no library folder to write in.
struct SRiskSystemSaveAs
{
    QString path;
    unsigned refusal = 0;
};
SRiskSystemSaveAs RiskSystemSaveAs(const QString &libraryFolder, const QString &name);

// Writes a copy of the working copy to path (the file named after path's name, the working copy
// keeping its own name) with the system's stored modification time as the file's time. A failed
// write says so (message 421) and returns false; a previous file stays as it was.
bool SaveRiskSystemCopy(const CRiskModel &workingCopy, const QString &path);
