/*
 * Builds a throw-away checklist library in a temporary folder and points the application at it
 * while the object lives. The constructor notes the current library folder, overrides two
 * settings, reloads, moves the catalogue to the new folder and only then writes the files from a
 * fixed table. The destructor clears the settings and gives the catalogue the noted folder.
 * Settings and catalogue are shared by the whole program, so what runs in between works on the
 * temporary library.
 */
#include "library/ui/scenes/SceneChecklistLibrary.h"

#include <QFile>

#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "platform/profile/Profile.h"

using namespace Qt::Literals::StringLiterals;

const QDateTime SCENE_FILE_TIME(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);

namespace {

struct SSceneChecklist
{
    const char16_t *name;
    const char16_t *description;
    const char16_t *users; // separated by "|"
    bool readOnly;
    // Null means no password; a password alone, without readOnly, is enough to get security data
    // written.
    const char16_t *password;
};

const SSceneChecklist kChecklists[] = {
    {u"Machinery", u"Machines and machine lines", u"Operator|Maintenance technician|Cleaner", false, nullptr},
    {u"Packaging line", u"Fillers, cappers and case packers", u"Line operator|Mechanic", true, nullptr},
    {u"Robot cells", u"Industrial robots and their cells", u"Programmer|Operator", false, u"CELL"},
    {u"Workshop", u"Hand tools and small machines", u"Welder|Apprentice", false, nullptr},
};

// Setting a file time needs an open file. ReadWrite keeps the content, where WriteOnly alone would
// truncate it. If the open fails, the time stays as it is.
void SetSceneTime(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(SCENE_FILE_TIME, QFileDevice::FileModificationTime);
}

void Write(const QString &path, const SSceneChecklist &checklist)
{
    WriteProfileString(path, u"General"_s, u"Description"_s, QString::fromUtf16(checklist.description));
    const QStringList users = QString::fromUtf16(checklist.users).split(u'|');
    // Keys count from 1: "Line operator|Mechanic" becomes User1 and User2.
    for (qsizetype k = 0; k < users.size(); ++k)
        WriteProfileString(path, u"Users"_s, u"User%1"_s.arg(k + 1), users[k]);
    WriteProfileString(path, u"Tasks"_s, u"Task1"_s, u"Start up"_s);
    WriteProfileString(path, u"Tasks"_s, u"Task2"_s, u"Clean"_s);
    // Only the first user gets a task of its own, for "Machinery" in section "Operator\Tasks".
    // split returns at least one element, so users[0] exists.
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
    // Must stay last, since a later write would move the modification time again.
    SetSceneTime(path);
}

} // namespace

CSceneChecklistLibrary::CSceneChecklistLibrary(bool withRiskSystems)
{
    const QString folder = m_folder.path();
    CSettingsStore &settings = GetSettingsStore();
    // Read before the override below, because the destructor needs the earlier folder.
    m_previousFolder = GetLibraryFolder();
    settings.SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder, -1, true);
    const QString active = u"Machinery.qvd"_s;
    settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active, -1, true);
    ReloadLibraryFolder();
    GetLibraryCatalog().SetFolder(folder);
    for (const SSceneChecklist &checklist : kChecklists)
        Write(Path(QString::fromUtf16(checklist.name)), checklist);
    if (!withRiskSystems)
        return;
    // Two of the built-in systems, as the set-up wizard installs them.
    for (const auto &[resource, name] :
        {std::pair{u":/files/277"_s, u"Two Factor"_s}, std::pair{u":/files/278"_s, u"Three Factor"_s}}) {
        const QString path = m_folder.filePath(name + u".rmd"_s);
        if (QFile::copy(resource, path)) {
            // A copy takes over the read-only permissions of a Qt resource. Without write
            // permission SetSceneTime could not open the file for ReadWrite.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            SetSceneTime(path);
        }
    }
}

// The body runs before m_folder is destroyed, so the temporary folder still exists while settings
// and catalogue are turned away from it.
CSceneChecklistLibrary::~CSceneChecklistLibrary()
{
    CSettingsStore &settings = GetSettingsStore();
    settings.SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr, -1, true);
    settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, nullptr, -1, true);
    ReloadLibraryFolder();
    GetLibraryCatalog().SetFolder(m_previousFolder);
}

QString CSceneChecklistLibrary::Path(const QString &name) const
{
    return m_folder.filePath(name + u".qvd"_s);
}
