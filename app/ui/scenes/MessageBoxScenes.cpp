// The pictures of the main window's message boxes, as the desktop prompt service shows them.

#include "app/ui/FrameStringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "scenes/MessageBoxScene.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void RegisterMessageBoxScenes(CSceneRegistry &registry)
{
    using namespace PromptButtons;
    registry.Add(u"message-box-warning"_s, [](const SSceneContext &) {
        return RenderMessageBox(
            LoadResString(IDS_FRAME_CHECKLIST_AUTO_SAVE_FAILED).arg(u"The disk is full."_s), MB_OK | MB_ICONWARNING);
    });
    registry.Add(u"message-box-error"_s, [](const SSceneContext &) {
        return RenderMessageBox(
            LoadResString(IDS_FRAME_ATTACHMENT_NOT_OPENED).arg(u"HP-9 guarding layout.pdf"_s), MB_OK | MB_ICONERROR);
    });
    registry.Add(u"message-box-information"_s, [](const SSceneContext &) {
        // The answer of a product update check that finds nothing newer.
        constexpr unsigned IDS_UP_TO_DATE = 589;
        return RenderMessageBox(LoadResString(IDS_UP_TO_DATE).arg(u"quillestra 9"_s), MB_OK | MB_ICONINFORMATION);
    });
}

const CSceneRegistration registration(&RegisterMessageBoxScenes);

} // namespace
