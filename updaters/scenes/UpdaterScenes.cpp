// The pictures of the updater programs' windows: progress in the middle of a copy, the two file
// questions and the two completion dialogs.

#include "core/services/StringTable.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "update/ProductIdentity.h"
#include "updaters/UpdaterStrings.h"
#include "updaters/ui/FileProblemDlg.h"
#include "updaters/ui/UpdateCompleteDlg.h"
#include "updaters/ui/UpdaterProgressDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderProgress()
{
    CUpdaterProgressDlg dialog(FillPrintfFields(LoadResString(IDS_UPDATING_FILE), {u"index.html"_s}),
        FillPrintfFields(LoadResString(IDS_UPDATING_PRODUCT), {u"quillestra"_s}));
    dialog.SetRange(0, 1000);
    dialog.SetPos(430);
    return GrabWidget(dialog);
}

QImage RenderFileProblem(int id)
{
    CFileProblemDlg dialog(id, u"quillestra"_s, u"/opt/quillestra/bin"_s);
    return GrabWidget(dialog);
}

QImage RenderComplete(bool restart, unsigned resultId)
{
    CUpdateCompleteDlg dialog(restart, LoadResString(resultId), UPDATE_PRODUCT_NAME_SHORT);
    return GrabWidget(dialog);
}

void RegisterUpdaterScenes(CSceneRegistry &registry)
{
    registry.Add(u"updater-progress"_s, [](const SSceneContext &) { return RenderProgress(); });
    registry.Add(u"updater-read-only-file"_s, [](const SSceneContext &) { return RenderFileProblem(129); });
    registry.Add(u"updater-error-updating-file"_s, [](const SSceneContext &) { return RenderFileProblem(615); });
    registry.Add(
        u"updater-complete-restart"_s, [](const SSceneContext &) { return RenderComplete(true, IDS_RESULT_SUCCESS); });
    registry.Add(u"updater-complete"_s, [](const SSceneContext &) { return RenderComplete(false, IDS_RESULT_ERRORS); });
}

const CSceneRegistration registration(&RegisterUpdaterScenes);

} // namespace
