#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ILibraryCopyUi;

// The rules of the shared library wizard: its choices, where a new shared library may go, and the
// creation of the library from those choices. The panes ask and show; these decide and write.

// What the user chose, in the order the panes ask.
struct CSharedLibWizardChoices
{
    bool create = false; // false: associate with an existing shared library
    bool deleteExisting = false;
    // The folder held a shared library when it was chosen, and the user agreed to replace it.
    bool replaceLibrary = false;
    QString folder;
    bool createFolder = true; // the folder is made as a sub-directory
    bool assignPassword = true;
    QString password;
    bool includeAllChecklists = true;
    QStringList checklists;
    bool includeAllRiskSystems = true;
    QStringList riskSystems;
};

// The folders a shared library must keep clear of: the creation deletes the target's checklists and
// risk scoring systems and writes its own configuration there.
struct SSharedLibProtectedFolders
{
    QString library;
    QString backupRoot;
    QString programLibrary;
};

// The library folders of this installation.
SSharedLibProtectedFolders GetSharedLibProtectedFolders();

// The folder the location pane shows: the chosen folder, or (in sub-directory mode, both given) the
// folder without a trailing separator, "/" and the sub-directory.
QString ComposeSharedLibraryFolder(const QString &folder, bool subDirectory, const QString &name);

// 0 when target may hold a new shared library; otherwise the message that refuses it: the target is,
// contains or lies inside one of the protected folders (symbolic links followed).
unsigned CheckSharedLibraryTarget(const QString &target, const SSharedLibProtectedFolders &folders);

// What the creation needs of the shared-library service, on the target folder.
class ISharedLibraryTarget
{
public:
    virtual ~ISharedLibraryTarget() = default;
    // The folder becomes the object's path for the creation; empty clears it.
    virtual void SetPathOverride(const QString &folder) = 0;
    // Each write gives the system's reason when it fails.
    virtual bool DeleteConfigFile(QString *reason) = 0;
    virtual bool WriteConfigFile(bool storePassword, const QString &password, QString *reason) = 0;
    virtual bool WriteLastUpdate(const QString &comments, QString *reason) = 0;
};

// What the association pane shows of a shared library.
struct SSharedLibStatus
{
    int result = 0; // > 0 reachable, 0 or -1 offline, below -1 an invalid configuration file
    QString lastUpdate; // "%s by %s" or the time alone, when reachable
    QString errorText;
};

// The shared-library object of the configuration dialog, as the wizard uses it.
class ISharedLibWizardService : public ISharedLibraryTarget
{
public:
    // Tests the shared library in folder in the background; done runs on the caller's thread.
    virtual void CheckStatus(const QString &folder, std::function<void(const SSharedLibStatus &)> done) = 0;
    // A shared library exists in folder and the user confirmed its replacement: whether its
    // administrative password (when it has one) was given.
    virtual bool CheckReplacePassword(const QString &folder) = 0;
};

// The steps of the creation as the progress pane shows them.
class ISharedLibCreationProgress
{
public:
    virtual ~ISharedLibCreationProgress() = default;
    virtual void SetStep(const QString &text) = 0;
};

struct SSharedLibCreationResult
{
    unsigned error = 0; // 0, or the message: 917, 918, 920, 921, 922, or the target's refusal
    QString reason; // the system's text for the error
};

// Creates the shared library of the choices from the library folder's files: makes the folder,
// replaces its configuration file, deletes its checklists and risk scoring systems when asked, writes
// the configuration, copies the chosen files and marks the initial revision. A target that
// CheckSharedLibraryTarget refuses is never touched, nor one holding a shared library whose
// replacement was not agreed (another administrator may have made it after the folder was chosen). After a failure the
// configuration file this attempt wrote is removed again; the override is cleared in every case.
SSharedLibCreationResult CreateSharedLibraryFolder(const CSharedLibWizardChoices &choices,
    const SSharedLibProtectedFolders &folders,
    ISharedLibraryTarget &target,
    ILibraryCopyUi *copyUi,
    ISharedLibCreationProgress *progress);
