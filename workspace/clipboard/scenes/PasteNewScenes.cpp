// The picture of the dialog that names a pasted copy.

#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "workspace/clipboard/PasteNewDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// ChecklistListOf maps this kind to the tasks list, so the combo box offers task names.
constexpr int KIND_TASK = 4;

void RegisterPasteNewScenes(CSceneRegistry &registry)
{
    registry.Add(u"workspace-paste-new-165"_s, [](const SSceneContext &) {
        CPasteNewDlg dialog(KIND_TASK, GetActiveChecklist());
        // The dialog is never run with exec here, so it has to be initialized explicitly before
        // the picture is taken.
        dialog.EnsureInitialized();
        return GrabWidget(dialog);
    });
}

const CSceneRegistration registration(&RegisterPasteNewScenes);

} // namespace
