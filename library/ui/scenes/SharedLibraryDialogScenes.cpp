// The pictures of the shared library's dialogs.

#include <QTemporaryDir>

#include <memory>

#include "library/SharedLibrary.h"
#include "library/SharedLibraryDoneText.h"
#include "library/SharedLibraryRequest.h"
#include "library/ui/SharedLibraryConfigDlg.h"
#include "library/ui/SharedLibraryDoneDlg.h"
#include "library/ui/SharedLibraryOpsDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "library/ui/SharedLibraryPromptDlgs.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A marked shared library in a temporary folder, read as a request would read it.
struct SSampleLibrary
{
    // Declared before library, so it is created first and removed last, after the destructor body
    // has released the library that works in it.
    QTemporaryDir folder;
    // Owned by this struct and released in its destructor. QTemporaryDir cannot be copied, so
    // neither can the struct, and the pointer is released once.
    CSharedLibrary *library = CreateSharedLibrary();

    SSampleLibrary()
    {
        // Has to come before the two writes: they take no path of their own and depend on the
        // override to land in the temporary folder.
        library->SetPathOverride(folder.path());
        library->WriteConfigFile(true, u"KEY"_s);
        library->WriteLastUpdate(u"New press shop checklist.\nRisk scoring systems reviewed for 2027."_s);
        // Comes after both writes, so that the access finds the configuration and the update text
        // in place.
        library->Access(CSharedLibrary::MODE_BACKGROUND, false, false, false);
    }
    ~SSampleLibrary() { ReleaseSharedLibrary(library); }
};

// Brings the dialog to its initialized state before it is rendered. The dialog stays the caller's,
// which can still act on it after the picture is taken.
template <typename Dialog>
QImage Grab(Dialog &dialog)
{
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

QImage Done(const SSharedLibDoneCounts &counts)
{
    // A default-constructed catalogue in place of the program's own, so the picture does not
    // depend on the library in use. It is declared before the dialog and outlives it.
    CLibraryCatalog localOnly;
    CSharedLibDoneDlg dialog(MakeSharedLibDoneText(counts), localOnly);
    return Grab(dialog);
}

// Registration builds no dialog: each one is constructed when its scene's function runs and is
// gone when that returns.
void RegisterSharedLibraryDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"shared-library-configuration-375"_s, [](const SSceneContext &) {
        CSharedLibConfigDlg dialog;
        QImage image = Grab(dialog);
        // Joined after the picture is taken but before dialog goes out of scope, so the workers
        // have ended by the time it is destroyed.
        JoinSharedLibWorkers();
        return image;
    });
    registry.Add(u"shared-library-start-wizard-726"_s, [](const SSceneContext &) {
        CSharedLibStartDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"shared-library-operations-710"_s, [](const SSceneContext &) {
        // Declared before the dialog that receives a reference to its library, and so destroyed
        // after it. The other scenes with a sample keep the same order.
        SSampleLibrary sample;
        CSharedLibOpsDlg dialog(*sample.library, u"KEY"_s);
        return Grab(dialog);
    });
    registry.Add(u"shared-library-set-password-711"_s, [](const SSceneContext &) {
        CSharedLibPwdSetDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"shared-library-password-705"_s, [](const SSceneContext &) {
        SSampleLibrary sample;
        CSharedLibPwdDlg dialog(*sample.library,
            u"The Shared Library Management Operations require the administrative password."_s,
            u"KEY"_s);
        return Grab(dialog);
    });
    registry.Add(u"shared-library-password-reset-706"_s, [](const SSceneContext &) {
        CPasswordResetDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"library-unlock-item-support-663"_s, [](const SSceneContext &) {
        // The same dialog class as in the scene before, built from another dialog id.
        CPasswordResetDlg dialog(CPasswordResetDlg::IDD_LIBRARY_ITEM, nullptr);
        return Grab(dialog);
    });
    registry.Add(u"shared-library-update-available-376"_s, [](const SSceneContext &) {
        SSampleLibrary sample;
        CSharedLibUpdateDlg dialog(*sample.library);
        return Grab(dialog);
    });
    // One scene per dialog id; the id is part of the scene name, which keeps the three names
    // apart, and is captured by value.
    for (const unsigned id :
        {CSharedLibInfoDlg::IDD_OLDER, CSharedLibInfoDlg::IDD_AVAILABLE, CSharedLibInfoDlg::IDD_NONE}) {
        registry.Add(u"shared-library-info-%1"_s.arg(id), [id](const SSceneContext &) {
            SSampleLibrary sample;
            CSharedLibInfoDlg dialog(id, *sample.library);
            return Grab(dialog);
        });
    }
    registry.Add(u"shared-library-mark-alert-725"_s, [](const SSceneContext &) {
        CSharedLibMarkUpdateDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"shared-library-mark-378"_s, [](const SSceneContext &) {
        CSharedLibMarkDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"shared-library-done-728"_s, [](const SSceneContext &) { return Done({}); });
    registry.Add(u"shared-library-done-731"_s, [](const SSceneContext &) {
        // The counts agree with each other: all 3 checklists are copied, and of the 2 risk systems
        // 1 is copied and 1 skipped.
        SSharedLibDoneCounts counts;
        counts.result = 4;
        counts.checklists = 3;
        counts.riskSystems = 2;
        counts.copiedChecklists = 3;
        counts.copiedRiskSystems = 1;
        counts.skippedRiskSystems = 1;
        counts.localChecklists = 2;
        return Done(counts);
    });
    registry.Add(u"shared-library-wait-697"_s, [](const SSceneContext &) {
        // The scene makes no call on the request; it exists only for the dialog to be built over,
        // and outlives it.
        CSharedLibRequest request;
        CSharedLibWaitDlg dialog(request);
        return Grab(dialog);
    });
}

const CSceneRegistration registration(&RegisterSharedLibraryDialogScenes);

} // namespace
