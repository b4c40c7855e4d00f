// The launcher's pictures: before the product is installed, after, and with the focus on each button.

#include <QTemporaryDir>

#include "autorun/AutoRunDlg.h"
#include "autorun/DIBmpBtn.h"
#include "autorun/LauncherActions.h"
#include "autorun/LauncherButtons.h"
#include "autorun/LauncherDoubles.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderLauncher(bool installed, int focusId)
{
    QTemporaryDir medium;
    CPackageQueryDouble packages;
    packages.SetState({installed, u"9.0.0"_s, u"/usr/bin"_s});
    CLauncherSystemDouble system;
    CLauncherActions actions(medium.path(), system, packages);
    CAutoRunDlg dialog(actions);
    return GrabWidget(dialog, {}, focusId ? dialog.GetButton(focusId) : nullptr);
}

void RegisterAutoRunScenes(CSceneRegistry &registry)
{
    registry.Add(u"autorun-not-installed"_s, [](const SSceneContext &) { return RenderLauncher(false, 0); });
    registry.Add(u"autorun-installed"_s, [](const SSceneContext &) { return RenderLauncher(true, 0); });
    for (const SLauncherButton &button : GetLauncherButtons()) {
        // Run and Uninstall take the focus once the product is installed, the others before.
        const bool installed = button.id == IDC_RUN || button.id == IDC_UNINSTALL;
        registry.Add(u"autorun-focus-"_s + QString::fromUtf16(button.name).toLower(),
            [installed, id = button.id](const SSceneContext &) { return RenderLauncher(installed, id); });
    }
}

const CSceneRegistration registration(&RegisterAutoRunScenes);

} // namespace
