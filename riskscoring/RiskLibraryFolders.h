#pragma once

#include <QString>

// The folders risk scoring systems are read from: the library folder setting (100 "Local Path") and
// "CSALibrary" in the program folder. Tests install folders of their own in their place. Asking never
// creates the library folder, which is the library's job.
class IRiskLibraryFolders
{
public:
    virtual ~IRiskLibraryFolders() = default;

    // The local library folder, without a trailing separator; empty when none is configured.
    virtual QString GetLibraryFolder() const = 0;
    // The folder of the built-in safety-function systems shipped with the program.
    virtual QString GetCSALibraryFolder() const = 0;
};

IRiskLibraryFolders &GetRiskLibraryFolders();

// Installs folders (not owned; nullptr restores the settings' folders) and returns the one it replaces.
IRiskLibraryFolders *InstallRiskLibraryFolders(IRiskLibraryFolders *folders);

// The path of the system file "<name>.rmd" in folder, found ignoring case; empty when no such file
// exists or the name is not one the library takes for its files (IsSafeLibraryFileName: names come
// from documents and settings, and none may reach outside the folder or name a hidden file).
QString FindRiskModelFile(const QString &folder, const QString &fileName);
