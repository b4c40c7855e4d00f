#pragma once

#include <functional>

#include "library/SharedLibraryUi.h"

class CSharedLibrary;
class QWidget;

// The shared library's windows: the wait box, the password and mark dialogs, the copy's progress
// and the completion report, installed for the lifetime of this guard.
class CScopedSharedLibraryDialogs final : public ISharedLibraryUi
{
public:
    CScopedSharedLibraryDialogs();
    ~CScopedSharedLibraryDialogs() override;
    CScopedSharedLibraryDialogs(const CScopedSharedLibraryDialogs &) = delete;
    CScopedSharedLibraryDialogs &operator=(const CScopedSharedLibraryDialogs &) = delete;

    std::optional<QString> GetStatusText() override;
    void SetStatusText(const QString &text) override;
    bool RunWaitDialog(CSharedLibRequest &request) override;
    bool AskAdminPassword(CSharedLibrary &library, const QString &reasonText, const QString &expected) override;
    std::optional<QString> AskMarkComments() override;
    int OfferStartupUpdate(const CSharedLibrary &library) override;
    std::unique_ptr<ILibraryCopyUi> CreateCopyUi() override;
    void ShowDownloadDone(const SSharedLibDoneCounts &counts, CLibraryCatalog &localOnly) override;

private:
    ISharedLibraryUi *m_previous;
};

// Closes the open analysis when the user agrees; false when it is still open afterwards.
using CloseDocumentFn = std::function<bool()>;

// Library > Shared Library > Check for Library Updates: the update offer by how the library's mark
// compares with what was installed, then the download.
void CheckForLibraryUpdates(QWidget *parent, const CloseDocumentFn &closeDocument);
// Library > Shared Library > Configure: the configuration dialog, then the offer to check a newly
// chosen library.
void ConfigureSharedLibrary(QWidget *parent, const CloseDocumentFn &closeDocument);
// After changes to the shared library: the marking alert while setting 79 is on, then the mark on
// library with the caller's copy of the administrative password.
void OfferSharedLibraryMark(QWidget *parent, CSharedLibrary &library, QString &callerPassword);
