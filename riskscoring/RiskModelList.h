#pragma once

#include <QString>

class CRiskModel;
class CRiskModelBase;

// The notices after an analysis opens: how its system differs from the library's copy, and that an
// analysis of a previous version was given the fixed system of those versions. The GUI installs
// them; without them the checks show nothing.
class IRiskModelSyncDialog
{
public:
    virtual ~IRiskModelSyncDialog() = default;
    // Runs the dialog on the two systems and returns its result (IDOK, or 1310 for Properties).
    virtual int Run(const CRiskModel &analysisModel, const CRiskModel &libraryModel) = 0;
    // The previous-version notice: 1400 for Properties, 1401 for OK.
    virtual int RunPreviousVersions() { return 1401; }
};

// Installs dialog (not owned; nullptr removes it) and returns the one it replaces.
IRiskModelSyncDialog *InstallRiskModelSyncDialog(IRiskModelSyncDialog *dialog);

// Which risk scoring system the open analysis uses, and where systems come from: the default system
// of the library (setting 104), the base and legacy built-in systems, and the check that the
// analysis's copy still matches the library's.
class CRiskModelList
{
public:
    // Settles the default system of the library: when setting 104 names no file there, the base
    // system, else the first system found, else (allowWrite) the built-in base system written into
    // the library becomes the default, and the user is told. Without allowWrite nothing is written: the
    // choice holds for this run only. Returns 1.
    int InitDefault(bool allowWrite);

    // Makes model (owned by the analysis) the current one and fills it when empty: an opened
    // analysis without a system gets the legacy built-in system of its creator, anything else the
    // library's default. Returns 1 when the model is or becomes loaded.
    int SetCurrent(CRiskModel *model, bool fromDocument, int creator);

    // Compares the current model with the library's file of the same name; returns the result of
    // the synchronisation dialog, or -1 when none was shown.
    int CheckSync();
    // The notice after an analysis opens: the previous-version notice when the legacy flag is set,
    // else CheckSync. True when the user asked for the analysis's risk scoring system page.
    bool ShowOpeningNotice();

    CRiskModel *GetCurrent() const { return m_current; }
    // Forgets model if it is the current one: its owner is about to free it.
    void Release(const CRiskModelBase *model);
    // 1 when the current model was just filled from a legacy built-in system.
    int GetLegacyFlag() const { return m_legacy; }
    void SetLegacyFlag(int legacy) { m_legacy = legacy; }

    // The default system's file name, with ".rmd"; setting it does not write the setting.
    const QString &GetDefaultName() const { return m_defaultName; }
    void SetDefaultName(const QString &name) { m_defaultName = name; }
    const QString &GetLibraryFolder() const { return m_libraryFolder; }

    // Fills model from the base or legacy built-in system (GetBaseRiskModelResource).
    static bool LoadFromResource(CRiskModel &model, int legacy, int creator);
    // Writes the built-in base system to path; false when it cannot be read or written.
    static bool SaveBuiltInToLibrary(const QString &path);

private:
    CRiskModel *m_current = nullptr;
    int m_legacy = 0;
    QString m_libraryFolder;
    QString m_defaultName;
};

CRiskModelList &GetRiskModelList();
