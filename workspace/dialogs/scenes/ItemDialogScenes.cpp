// The pictures of the item edit dialogs.

#include <memory>

#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "library/ui/scenes/LeanTabPictures.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditCausesDlg.h"
#include "workspace/dialogs/EditItemDlg.h"
#include "workspace/dialogs/EditItemLeanDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// String table ids of the kind words, which the dialogs put into their titles and labels.
constexpr unsigned IDS_SUB_PROCESS = 151;
constexpr unsigned IDS_TASK = 153;
constexpr unsigned IDS_HAZARD = 154;
constexpr unsigned IDS_CATEGORY = 155;

// The dialogs are not run with exec, so their controls have to be filled through EnsureInitialized
// before the picture is taken.
QImage Grab(CHelpDialog &dialog)
{
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

QImage EditSubProcess(bool leanEnabled)
{
    // The dialog is passed as a factory, so GrabLeanTabs decides when to create it and can set the
    // lean state first.
    return GrabLeanTabs(leanEnabled, [] {
        return std::make_unique<CEditItemLeanDlg>(CEditItemLeanDlg::IDD,
            IDS_SUB_PROCESS,
            u"Press line 2"_s,
            u"Hydraulic press, 250 t"_s,
            true,
            1,
            true,
            u"0:02:30"_s,
            u"12,50"_s,
            50,
            CEditItemLeanDlg::FOCUS_NAME);
    });
}

void RegisterItemDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"workspace-edit-category-154"_s, [](const SSceneContext &) {
        // Template 154 has neither a description nor an Alternative Method box, so the empty
        // description is not shown.
        CEditItemDlg dialog(CEditItemDlg::IDD_NAME, IDS_CATEGORY, u"Mechanical"_s, QString(), true);
        return Grab(dialog);
    });
    registry.Add(u"workspace-edit-hazard-656"_s, [](const SSceneContext &) {
        CEditItemDlg dialog(
            CEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD, u"Crushing"_s, u"Between the moving platen and the bed"_s, true);
        return Grab(dialog);
    });
    registry.Add(u"workspace-edit-task-25863"_s, [](const SSceneContext &) {
        // The last argument is false, so this picture shows the choice to save in this analysis
        // only, unlike the two before it.
        CEditItemDlg dialog(CEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK, u"Load parts"_s, QString(), false);
        return Grab(dialog);
    });
    registry.Add(u"workspace-edit-sub-process-664"_s, [](const SSceneContext &) { return EditSubProcess(true); });
    registry.Add(
        u"workspace-edit-sub-process-664-lean-off"_s, [](const SSceneContext &) { return EditSubProcess(false); });
    registry.Add(u"workspace-edit-causes-136"_s, [](const SSceneContext &) {
        // The dialog climbs from the hazard to its task and user for the guide sentence, so the
        // whole chain is built. The sentence then names Load parts, Operator and Crushing. The
        // user is declared before the dialog and so is destroyed after it, which keeps the hazard
        // pointer valid while the dialog exists.
        CUserInfo user(u"Operator"_s, 0);
        CQVInfo *task = user.AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
        // AddChild gives back the general record type; the cast is valid because the child just
        // added is a CHazardInfo.
        auto *hazard = static_cast<CHazardInfo *>(
            task->AddChild(std::make_unique<CHazardInfo>(
                               u"Crushing"_s, u"Two-hand control bypassed with a wedge"_s, u"Mechanical"_s, 0),
                false));
        QList<CHazardInfo *> hazards{hazard};
        CEditCausesDlg dialog(0, hazards);
        return Grab(dialog);
    });
}

// Constructed during static initialization, which hands the function over without a call from
// elsewhere.
const CSceneRegistration registration(&RegisterItemDialogScenes);

} // namespace
