/*
 * Maps the recent-file list to numbered registry values of the current user, one path per value.
 * Loading skips missing and empty values, and saving numbers the paths from the start again, so
 * gaps close up.
 */
#include "core/document/RecentFileStore.h"

#include "core/settings/Registry.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString SectionKey()
{
    return u"Software\\%1\\%2\\Recent File List"_s.arg(
        CSettingsStore::GetCompanyKey(), CSettingsStore::GetProfileName());
}

QString EntryName(int index)
{
    // Indexes start at 0 but value names at 1, so index 0 is "File1".
    return u"File%1"_s.arg(index + 1);
}

} // namespace

QStringList CRecentFileStore::LoadRecentFiles(int maxCount)
{
    QStringList paths;
    for (int i = 0; i < maxCount; ++i) {
        const std::optional<QString> path =
            GetRegistry().ReadText(RegistryRoot::CurrentUser, SectionKey(), EntryName(i));
        if (path && !path->isEmpty())
            paths.append(*path);
    }
    return paths;
}

void CRecentFileStore::SaveRecentFiles(const QStringList &paths)
{
    IRegistry &registry = GetRegistry();
    // Visits every slot up to DEFAULT_SIZE, so values left from a longer list are deleted.
    for (int i = 0; i < CRecentFileList::DEFAULT_SIZE; ++i) {
        if (i < paths.size())
            registry.WriteText(RegistryRoot::CurrentUser, SectionKey(), EntryName(i), paths.at(i));
        else
            registry.DeleteValue(RegistryRoot::CurrentUser, SectionKey(), EntryName(i));
    }
}
