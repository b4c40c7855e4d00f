#include <QMenuBar>
#include <QToolBar>

#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramFrameDialogs.h"
#include "app/ui/QtStartupUi.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum class FrameScene
{
    Placeholder,
    Sample,
    ReducedMenu,
};

// The main window as start-up leaves it, at its smallest size, with both toolbars shown.
QImage RenderFrame(const SSceneContext &context, FrameScene scene)
{
    CProgramServices services;
    CProgramFrameDialogs dialogs(services.GetDocuments());
    CShellAttachmentOpener opener;
    CQtStartupUi ui(services.GetDocuments(), dialogs, opener);
    services.SetStartupUi(&ui);
    CQuillestraApp app(services.Get());
    ui.SetApplication(&app);
    if (!ui.CreateMainWindow() || !services.Get().documents->OpenEmptyDocument())
        return {};
    CMainFrame *frame = ui.GetMainFrame();
    if (scene == FrameScene::Sample)
        app.OpenDocumentFile(context.sampleAnalysis);
    if (scene == FrameScene::ReducedMenu)
        frame->InstallReducedMenu();
    frame->UpdateCommands();
    return GrabWidget(*frame, frame->minimumSize());
}

void RegisterFrameScenes(CSceneRegistry &registry)
{
    registry.Add(u"main-frame-placeholder"_s,
        [](const SSceneContext &context) { return RenderFrame(context, FrameScene::Placeholder); });
    registry.Add(
        u"main-frame-sample"_s, [](const SSceneContext &context) { return RenderFrame(context, FrameScene::Sample); });
    registry.Add(u"main-frame-reduced-menu"_s,
        [](const SSceneContext &context) { return RenderFrame(context, FrameScene::ReducedMenu); });
}

const CSceneRegistration registration(&RegisterFrameScenes);

} // namespace
