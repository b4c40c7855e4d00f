#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "library/LibraryCopy.h"

class CLibraryCatalog;
class CSharedLibRequest;
class CSharedLibrary;
struct SSharedLibDoneCounts;

// The windows the shared library needs while it works: the status bar, the wait dialog, the password
// and mark dialogs, the copy's progress and the completion report. The GUI installs its dialogs;
// without them (tests, a hidden run) the fallback waits without a window and answers every question
// with Cancel.
class ISharedLibraryUi
{
public:
    virtual ~ISharedLibraryUi() = default;

    // The main window's status text, when there is one.
    virtual std::optional<QString> GetStatusText() { return std::nullopt; }
    virtual void SetStatusText(const QString &) { }

    // The wait dialog over a request that did not finish in time: true when the request finished,
    // false when the user cancelled. The dialog reaches the request only through its listeners.
    virtual bool RunWaitDialog(CSharedLibRequest &request);

    // Dialog 705: whether the user typed the expected password (or had library's password reset).
    virtual bool AskAdminPassword(CSharedLibrary &library, const QString &reasonText, const QString &expected);
    // Dialog 378: the comments, or nothing when cancelled.
    virtual std::optional<QString> AskMarkComments() { return std::nullopt; }

    // The copy engine's window for a copy between the two libraries.
    virtual std::unique_ptr<ILibraryCopyUi> CreateCopyUi() { return nullptr; }
    // Dialog 376 at start-up: 0 copy now, IDOK remind me again (also the answer without a window),
    // IDCANCEL don't remind me of this update.
    virtual int OfferStartupUpdate(const CSharedLibrary &) { return 1; }
    // Dialogs 728-731 after a download; localOnly holds only the local-only files.
    virtual void ShowDownloadDone(const SSharedLibDoneCounts &, CLibraryCatalog &) { }
};

ISharedLibraryUi &GetSharedLibraryUi();
// Installs ui (not owned; nullptr restores the fallback); returns the one it replaces.
ISharedLibraryUi *InstallSharedLibraryUi(ISharedLibraryUi *ui);
