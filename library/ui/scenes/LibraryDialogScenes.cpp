// The pictures of the checklist item, confirmation and checklist lock dialogs.

#include <memory>

#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ChecklistReadOnlyDlg.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ConfirmFileUpdateDlg.h"
#include "library/ui/ConfirmItemReplaceDlg.h"
#include "library/ui/ConfirmLockedOverwriteDlg.h"
#include "library/ui/ItemLeanDlg.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "library/ui/scenes/LeanTabPictures.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CATEGORY = 155;
constexpr unsigned IDS_HAZARD = 154;
constexpr unsigned IDS_TASK = 153;
constexpr unsigned IDS_SUB_PROCESS = 151;

template <typename Dialog>
QImage Grab(Dialog &dialog, int focusId = 0)
{
    dialog.EnsureInitialized();
    return GrabWidget(dialog, {}, focusId ? FindControlById(&dialog, focusId) : nullptr);
}

QImage GrabPlain(QDialog &dialog)
{
    return GrabWidget(dialog);
}

QImage ItemLeanTabs(bool leanEnabled)
{
    return GrabLeanTabs(leanEnabled, [] { return std::make_unique<CItemLeanDlg>(CItemLeanDlg::IDD, IDS_SUB_PROCESS); });
}

void RegisterLibraryDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"library-add-category-155"_s, [](const SSceneContext &) {
        CAddEditItemDlg dialog(CAddEditItemDlg::IDD_NAME, IDS_CATEGORY);
        return Grab(dialog);
    });
    registry.Add(u"library-add-hazard-659"_s, [](const SSceneContext &) {
        CAddEditItemDlg dialog(CAddEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD);
        return Grab(dialog);
    });
    registry.Add(u"library-add-task-25864"_s, [](const SSceneContext &) {
        CAddEditItemDlg dialog(CAddEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK);
        return Grab(dialog);
    });
    registry.Add(u"library-add-sub-process-667"_s, [](const SSceneContext &) { return ItemLeanTabs(true); });
    registry.Add(u"library-add-sub-process-667-lean-off"_s, [](const SSceneContext &) { return ItemLeanTabs(false); });
    registry.Add(u"library-locked-checklist-355"_s, [](const SSceneContext &) {
        CChecklistReadOnlyDlg dialog(CChecklistReadOnlyDlg::IDD_LOCKED, u"KEY"_s, u"Plant"_s);
        return Grab(dialog);
    });
    registry.Add(u"library-read-only-checklist-643"_s, [](const SSceneContext &) {
        CChecklistReadOnlyDlg dialog(CChecklistReadOnlyDlg::IDD_READ_ONLY, QString(), u"Plant"_s);
        return Grab(dialog);
    });
    registry.Add(u"library-new-checklist-name-644"_s, [](const SSceneContext &) {
        CNewChecklistNameDlg dialog(u"quillestra-Industrial"_s);
        return GrabPlain(dialog);
    });
    registry.Add(u"library-delete-238"_s, [](const SSceneContext &) {
        CConfirmDeleteDlg dialog(IDS_HAZARD, u"Crushing <b>between</b> platen and bed"_s, false, false);
        return Grab(dialog);
    });
    registry.Add(u"library-delete-temporary-238"_s, [](const SSceneContext &) {
        CConfirmDeleteDlg dialog(IDS_TASK, u"Load parts"_s, true, false);
        return Grab(dialog);
    });
    registry.Add(u"library-delete-category-239"_s, [](const SSceneContext &) {
        CConfirmDeleteCategoryDlg dialog(u"Mechanical"_s, false, false);
        return Grab(dialog);
    });
    registry.Add(u"library-confirm-file-update-635"_s, [](const SSceneContext &) {
        CConfirmFileUpdateDlg dialog;
        return GrabPlain(dialog);
    });
    registry.Add(u"library-confirm-item-replace-166"_s, [](const SSceneContext &) {
        CConfirmItemReplaceDlg dialog(
            u"User 'Operator' already has a Task named 'Load parts'.  Do you want to replace it?"_s);
        return Grab(dialog);
    });
    registry.Add(u"library-locked-checklist-overwrite-736"_s, [](const SSceneContext &) {
        CConfirmLockedChecklistOverwriteDlg dialog;
        return GrabPlain(dialog);
    });
    registry.Add(u"library-locked-risk-system-overwrite-25842"_s, [](const SSceneContext &) {
        CConfirmLockedRiskSystemOverwriteDlg dialog;
        return GrabPlain(dialog);
    });
    registry.Add(u"library-lock-checklist-354"_s, [](const SSceneContext &) {
        CLockChecklistDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"library-unlock-checklist-642"_s, [](const SSceneContext &) {
        CChecklistUnlockDlg dialog(CChecklistUnlockDlg::IDD, u"KEY"_s, true, true);
        return Grab(dialog);
    });
    registry.Add(u"library-unlock-shared-checklist-737"_s, [](const SSceneContext &) {
        CChecklistUnlockDlg dialog(CChecklistUnlockDlg::IDD_SHARED, u"KEY"_s, false, false);
        return Grab(dialog);
    });
}

const CSceneRegistration registration(&RegisterLibraryDialogScenes);

} // namespace
