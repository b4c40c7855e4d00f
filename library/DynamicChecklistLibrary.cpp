// The library folder and the choice of the active checklist.
#include "library/DynamicChecklist.h"

#include <QDir>
#include <QFileInfo>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Finds the checklist to work with and replaces it when its file is gone. LocateLibrary reads the
// library folder, creates it if a run that isn't quiet finds it missing, and passes it to
// SettleActiveChecklist, which tries the active checklist, then the default, then the .qvd files
// in the folder. A replacement is stored through StoreActiveChecklist, which consults the quiet
// flag, so the flag must be set before the choice is made.
constexpr unsigned IDS_DEFAULT_CHECKLIST = 468;
constexpr unsigned IDS_ACTIVE_REPLACED_BY_DEFAULT = 408;
constexpr unsigned IDS_ACTIVE_AND_DEFAULT_MISSING = 409;
constexpr unsigned IDS_NO_ACTIVE_DEFAULT_USED = 532;
constexpr unsigned IDS_NO_ACTIVE_OTHER_USED = 535;
constexpr unsigned IDS_NO_LIBRARY_SETTING = 731;
constexpr unsigned IDS_LIBRARY_NOT_CREATED = 732;

// Set to true by SetQuietLoading and never set back, so a run that has turned quiet stays quiet.
bool g_quietLoading = false;

// Fills time, which may be null, only when the file exists, so a failed try leaves the caller's
// value as it was.
bool ExistingChecklist(const QString &name, const QString &folder, QDateTime *time)
{
    const QFileInfo file(GetLibraryFilePath(name, folder));
    if (file.filePath().isEmpty() || !file.isFile())
        return false;
    if (time)
        *time = file.lastModified();
    return true;
}

// A quiet run (the text rendering) changes nothing in the settings: its choice holds for the run only.
void StoreActiveChecklist(const QString &name)
{
    GetSettingsStore().SetValue(
        LibrarySettings::ACTIVE_DICTIONARY, nullptr, &name, -1, CDynamicChecklist::IsQuietLoading());
}

} // namespace

bool CDynamicChecklist::IsQuietLoading()
{
    return g_quietLoading;
}

void CDynamicChecklist::SetQuietLoading()
{
    g_quietLoading = true;
}

void CDynamicChecklist::LoadLibraryPath()
{
    ReloadLibraryFolder();
}

bool CDynamicChecklist::LocateLibrary(bool quiet)
{
    const QString folder = ReloadLibraryFolder();
    if (folder.isEmpty()) {
        ShowLibraryMessage(IDS_NO_LIBRARY_SETTING, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }
    // Must come before SettleActiveChecklist, or a replacement chosen there would be stored as a
    // lasting setting.
    if (quiet)
        SetQuietLoading();
    if (!QFileInfo(folder).isDir()) {
        // A quiet run creates nothing: without a library it works with an empty checklist.
        if (quiet)
            return true;
        if (!QDir().mkpath(folder)) {
            ShowLibraryMessage(IDS_LIBRARY_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return false;
        }
    }
    SettleActiveChecklist(folder);
    return true;
}

// The first existing candidate wins, and time receives its modification date. With "Old.qvd"
// active but missing, no default file and "Press.qvd" in the folder, "Press.qvd" is stored and the
// message names "Old" and "Press". When nothing is found the result is false and the setting keeps
// its value.
bool CDynamicChecklist::SettleActiveChecklist(const QString &folder, QDateTime *time)
{
    const QString active = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
    if (ExistingChecklist(active, folder, time))
        return true;

    const QString activeTitle = StripChecklistExtension(active);
    const QString defaultName = GetDefaultChecklistName();
    if (ExistingChecklist(defaultName, folder, time)) {
        StoreActiveChecklist(defaultName);
        const QString defaultTitle = StripChecklistExtension(defaultName);
        if (active.isEmpty())
            ShowLibraryMessage(IDS_NO_ACTIVE_DEFAULT_USED, PromptButtons::MB_OK, {defaultTitle});
        else
            ShowLibraryMessage(IDS_ACTIVE_REPLACED_BY_DEFAULT, PromptButtons::MB_OK, {activeTitle, defaultTitle});
        return true;
    }

    const QString dir = folder.isEmpty() ? GetLibraryFolder() : folder;
    // Unsorted, so with several checklists the one taken depends on the order in which the file
    // system lists them.
    const QStringList found = QDir(dir).entryList({u"*.qvd"_s}, QDir::Files, QDir::Unsorted);
    for (const QString &name : found) {
        if (!ExistingChecklist(name, folder, time))
            continue;
        StoreActiveChecklist(name);
        const QString foundTitle = StripChecklistExtension(name);
        if (active.isEmpty())
            ShowLibraryMessage(IDS_NO_ACTIVE_OTHER_USED, PromptButtons::MB_OK, {foundTitle});
        else
            ShowLibraryMessage(IDS_ACTIVE_AND_DEFAULT_MISSING, PromptButtons::MB_OK, {activeTitle, foundTitle});
        return true;
    }
    return false;
}

QString CDynamicChecklist::GetDefaultChecklistName()
{
    return LoadResString(IDS_DEFAULT_CHECKLIST) + u".qvd"_s;
}

QString CDynamicChecklist::StripChecklistExtension(const QString &name)
{
    // A bare ".qvd" stays whole, as cutting it would leave an empty title; "Press.QVD" becomes
    // "Press".
    if (name.size() <= 4 || !name.endsWith(u".qvd"_s, Qt::CaseInsensitive))
        return name;
    return name.left(name.size() - 4);
}

bool CDynamicChecklist::IsChecklistInLibrary(const QString &name)
{
    return ChecklistFileExists(name);
}

// Keeps a loaded checklist attached to its file after a rename, so that the next save goes to the
// new path. The lists and the stored setting aren't touched. Load compares m_activeName with that
// setting and rereads the file when they differ.
void CDynamicChecklist::FollowRenamedFile(const QString &oldPath, const QString &newPath)
{
    // Cleaned paths make spellings such as "a//b" and "a/b" match.
    if (m_filePath.isEmpty() || QDir::cleanPath(m_filePath) != QDir::cleanPath(oldPath))
        return;
    m_filePath = newPath;
    if (m_activeName.compare(QFileInfo(oldPath).fileName(), Qt::CaseInsensitive) == 0)
        m_activeName = QFileInfo(newPath).fileName();
}
