// The pictures of the dynamic checklists dialog and the dialogs it opens, the target-exists dialog of
// the library's copies, and the checklist questions when an analysis opens, over a library of the
// scene's own.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/ChecklistSyncDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DocChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/TargetExistsDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/Profile.h"
#include "scenes/SceneRegistry.h"
#include "ui/ListCtrlEx.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Files a scene writes carry this date, so that the picture does not change with the day it is taken.
const QDateTime SCENE_FILE_TIME(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);

struct SSceneChecklist
{
    const char16_t *name;
    const char16_t *description;
    const char16_t *users; // separated by "|"
    bool readOnly;
    const char16_t *password;
};

const SSceneChecklist kChecklists[] = {
    {u"Machinery", u"Machines and machine lines", u"Operator|Maintenance technician|Cleaner", false, nullptr},
    {u"Packaging line", u"Fillers, cappers and case packers", u"Line operator|Mechanic", true, nullptr},
    {u"Robot cells", u"Industrial robots and their cells", u"Programmer|Operator", false, u"CELL"},
    {u"Workshop", u"Hand tools and small machines", u"Welder|Apprentice", false, nullptr},
};

// The library of the scenes, with "Machinery" active, for as long as it lives.
class CSceneChecklistLibrary
{
public:
    CSceneChecklistLibrary()
    {
        const QString folder = m_folder.path();
        CSettingsStore &settings = GetSettingsStore();
        m_previousFolder = GetLibraryFolder();
        settings.SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder, -1, true);
        const QString active = u"Machinery.qvd"_s;
        settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active, -1, true);
        ReloadLibraryFolder();
        GetLibraryCatalog().SetFolder(folder);
        for (const SSceneChecklist &checklist : kChecklists)
            Write(checklist);
    }
    ~CSceneChecklistLibrary()
    {
        CSettingsStore &settings = GetSettingsStore();
        settings.SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr, -1, true);
        settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, nullptr, -1, true);
        ReloadLibraryFolder();
        GetLibraryCatalog().SetFolder(m_previousFolder);
    }
    CSceneChecklistLibrary(const CSceneChecklistLibrary &) = delete;
    CSceneChecklistLibrary &operator=(const CSceneChecklistLibrary &) = delete;

    QString Folder() const { return m_folder.path(); }
    QString Path(const QString &name) const { return m_folder.filePath(name + u".qvd"_s); }

private:
    void Write(const SSceneChecklist &checklist)
    {
        const QString path = Path(QString::fromUtf16(checklist.name));
        WriteProfileString(path, u"General"_s, u"Description"_s, QString::fromUtf16(checklist.description));
        const QStringList users = QString::fromUtf16(checklist.users).split(u'|');
        for (qsizetype k = 0; k < users.size(); ++k)
            WriteProfileString(path, u"Users"_s, u"User%1"_s.arg(k + 1), users[k]);
        WriteProfileString(path, u"Tasks"_s, u"Task1"_s, u"Start up"_s);
        WriteProfileString(path, u"Tasks"_s, u"Task2"_s, u"Clean"_s);
        WriteProfileString(path, users[0] + u"\\Tasks"_s, u"Task1"_s, u"Load parts"_s);
        WriteProfileString(path, u"SubProcesses"_s, u"SubProcess1"_s, u"Press"_s);
        WriteProfileString(path, u"HazardCategory1"_s, u"Name"_s, u"Mechanical"_s);
        WriteProfileString(path, u"HazardCategory1"_s, u"Hazard1"_s, u"Crushing"_s);
        WriteProfileString(path, u"HazardCategory1"_s, u"Hazard2"_s, u"Shearing"_s);
        WriteProfileString(path, u"SolutionCategory1"_s, u"Name"_s, u"Guards"_s);
        WriteProfileString(path, u"SolutionCategory1"_s, u"Solution1"_s, u"Fixed guard"_s);
        if (checklist.readOnly || checklist.password) {
            const QString password = checklist.password ? QString::fromUtf16(checklist.password) : QString();
            WriteLibraryFileSecurity(path, true, checklist.password ? &password : nullptr);
        }
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(SCENE_FILE_TIME, QFileDevice::FileModificationTime);
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
};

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
}

const CSceneRegistration registration(&RegisterChecklistDialogScenes);

} // namespace
