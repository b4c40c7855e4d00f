// The pictures of the dynamic checklists dialog and the dialogs it opens, the target-exists dialog of
// the library's copies, and the checklist questions when an analysis opens, over a library of the
// scene's own.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/ChecklistLoadingBox.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/ChecklistSyncDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DocChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/TargetExistsDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "library/ui/scenes/SceneChecklistLibrary.h"
#include "platform/profile/Profile.h"
#include "scenes/SceneRegistry.h"
#include "ui/ListCtrlEx.h"
#include "ui/ProgressDlg.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Dialog>
QImage Grab(Dialog &dialog, QWidget *focus = nullptr)
{
    dialog.EnsureInitialized();
    return GrabWidget(dialog, {}, focus);
}

void RegisterChecklistDialogScenes(CSceneRegistry &registry)
{
    // The locked checklist in focus: its buttons read "Unlock" and offer no read-only change.
    registry.Add(u"library-dynamic-checklists-245"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        CDynamicChecklistsDlg dialog;
        dialog.EnsureInitialized();
        auto *list = qobject_cast<CListCtrlEx *>(FindControlById(&dialog, CDynamicChecklistsDlg::IDC_LIST));
        if (!list)
            return QImage();
        list->clearSelection();
        list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return GrabWidget(dialog, {}, list);
    });
    registry.Add(u"library-checklist-properties-247"_s, [](const SSceneContext &) {
        CChecklistPropertiesDlg dialog;
        dialog.m_originalName = u"Machinery"_s;
        dialog.m_name = dialog.m_originalName;
        dialog.m_description = u"Machines and machine lines"_s;
        return Grab(dialog);
    });
    registry.Add(u"library-create-checklist-246"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        CCreateChecklistDlg dialog;
        dialog.m_source = u"Machinery"_s;
        dialog.m_seed = {true, true, true, true, true};
        return Grab(dialog);
    });
    registry.Add(u"library-view-checklist-330"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        CDynamicChecklist checklist;
        checklist.Load(3, library.Path(u"Machinery"_s));
        CViewChecklistDlg dialog(checklist, u"Machinery"_s, CViewChecklistDlg::NORMAL);
        return Grab(dialog);
    });
    registry.Add(u"library-target-exists-360"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        QTemporaryDir backups;
        const QString backup = backups.filePath(u"2025-Mar-14 09-30 Backup"_s);
        QDir().mkpath(backup);
        QFile copy(library.Path(u"Robot cells"_s));
        copy.copy(backup + u"/Robot cells.qvd"_s);
        QFile copied(backup + u"/Robot cells.qvd"_s);
        if (copied.open(QIODevice::ReadWrite))
            copied.setFileTime(SCENE_FILE_TIME.addDays(-2), QFileDevice::FileModificationTime);
        STargetExistsQuestion question;
        question.kind = LibraryItemKind::CHECKLIST;
        question.name = u"Robot cells"_s;
        question.sourceFolder = backup;
        question.sourceLocation = LibraryLocation::BACKUP;
        question.targetFolder = library.Folder();
        question.targetLocation = LibraryLocation::LIBRARY;
        CTargetExistsDlg dialog(question);
        return Grab(dialog);
    });
    registry.Add(u"library-checklist-sync-626"_s, [](const SSceneContext &) {
        CChecklistSyncDlg dialog(u"Workshop.qvd"_s, u"Machinery.qvd"_s);
        return Grab(dialog);
    });
    registry.Add(u"library-doc-checklist-639"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        CDocChecklistDlg dialog(CDocChecklistDlg::IDD_NOT_IN_LIBRARY, u"Bakery.qvd"_s);
        return Grab(dialog);
    });
    registry.Add(u"library-doc-checklist-637"_s, [](const SSceneContext &) {
        CSceneChecklistLibrary library;
        CDocChecklistDlg dialog(CDocChecklistDlg::IDD_PREVIOUS_NO_MODEL, QString());
        return Grab(dialog);
    });
    // The active checklist's loading box as the hazards are read.
    registry.Add(u"library-loading-checklist"_s, [](const SSceneContext &) {
        CChecklistLoadingBox loading;
        loading.SetRange(5);
        loading.SetMessage(u"Please wait. Loading Hazards..."_s);
        loading.SetPosition(3);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<CProgressDlg *>(window); box && box->isVisible())
                return GrabWidget(*box);
        }
        return QImage();
    });
}

const CSceneRegistration registration(&RegisterChecklistDialogScenes);

} // namespace
