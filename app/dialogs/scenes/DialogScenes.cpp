// The pictures of the splash, the welcome, disclaimer, auto-save and new-analysis dialogs and the About
// box.

#include <QLabel>
#include <QRadioButton>

#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/AutoSaveDlg.h"
#include "app/dialogs/DialogPictures.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/WelcomeDlg.h"
#include "platform/docview/RecentFileList.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderSplash(const SSceneContext &)
{
    QLabel full, few;
    full.setPixmap(DialogPictures::Splash(false));
    few.setPixmap(DialogPictures::Splash(true));
    return ComposeRow({{u"splash"_s, GrabWidget(full)}, {u"on a display of few colours"_s, GrabWidget(few)}});
}

// The dialogs keep a reference to their recent-file list, so each list is declared before the
// dialogs that use it and outlives them.
QImage RenderWelcome(const SSceneContext &context)
{
    CRecentFileList recent;
    recent.Add(u"/home/analyst/Analyses/Packaging line 2.qlx"_s);
    recent.Add(u"/home/analyst/Analyses/Hydraulic press HP-40.qlx"_s);
    recent.Add(context.sampleAnalysis);
    CWelcomeDlg withRows(recent, {});
    // A second dialog on the same list, because the click below changes its state and the first
    // picture must show the dialog as it opens.
    CWelcomeDlg opening(recent, {});
    opening.EnsureInitialized();
    // click() emits the button's clicked signal as a user's click does; setChecked() would change
    // the button without it.
    static_cast<QRadioButton *>(FindControlById(&opening, CWelcomeDlg::IDC_OPEN))->click();
    CRecentFileList none;
    CWelcomeDlg empty(none, {});
    return ComposeRow({{u"146: recent files"_s, GrabWidget(withRows)},
        {u"146: opening a recent file"_s, GrabWidget(opening, {}, FindControlById(&opening, CWelcomeDlg::IDC_LIST))},
        {u"146: no recent files"_s, GrabWidget(empty)}});
}

QImage RenderDisclaimer(const SSceneContext &)
{
    CDisclaimerDlg dialog;
    return GrabWidget(dialog);
}

QImage RenderAutoSave(const SSceneContext &)
{
    CAutoSaveDlg dialog;
    dialog.SetMessage(u"The analysis \"Hydraulic press HP-40\" has changed since it was last saved.\n\n"
                      u"Do you want to save it now?"_s);
    return GrabWidget(dialog);
}

QImage RenderAbout(const SSceneContext &)
{
    // The modifier keys are passed in, so the pictures do not depend on what is held on the
    // keyboard while they are drawn.
    CAboutDlg plain(nullptr, Qt::NoModifier);
    CAboutDlg details(nullptr, Qt::ShiftModifier);
    return ComposeRow({{u"100"_s, GrabWidget(plain)}, {u"100 with Shift held"_s, GrabWidget(details)}});
}

void RegisterDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"splash"_s, &RenderSplash);
    registry.Add(u"welcome-dialog"_s, &RenderWelcome);
    registry.Add(u"disclaimer-dialog"_s, &RenderDisclaimer);
    registry.Add(u"autosave-dialog"_s, &RenderAutoSave);
    registry.Add(u"about-dialog"_s, &RenderAbout);
}

// A constant at namespace scope, so its constructor receives the function during static
// initialisation; no other code here refers to RegisterDialogScenes, and without this line the
// scenes above would have no way into the registry.
const CSceneRegistration registration(&RegisterDialogScenes);

} // namespace
