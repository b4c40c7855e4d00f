/*
 * Tells which folders risk scoring systems are read from and looks up one system's file in such a
 * folder. An installed replacement answers while one is set, otherwise the settings and the
 * program folder do.
 */
#include "riskscoring/RiskLibraryFolders.h"

#include <QDir>
#include <QFileInfo>

#include "core/services/ProgramFolder.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileLookup.h"
#include "library/LibraryPaths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ID_LOCAL_PATH = 100;

class CSettingsLibraryFolders final : public IRiskLibraryFolders
{
public:
    QString GetLibraryFolder() const override
    {
        QString folder = QDir::fromNativeSeparators(GetSettingsStore().GetText(ID_LOCAL_PATH));
        // The size test keeps a lone "/" whole, while "/data/lib//" becomes "/data/lib".
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        return folder;
    }
    QString GetCSALibraryFolder() const override { return GetProgramFile(u"CSALibrary"_s); }
};

IRiskLibraryFolders *g_folders = nullptr;

} // namespace

IRiskLibraryFolders &GetRiskLibraryFolders()
{
    static CSettingsLibraryFolders settingsFolders;
    return g_folders ? *g_folders : settingsFolders;
}

IRiskLibraryFolders *InstallRiskLibraryFolders(IRiskLibraryFolders *folders)
{
    IRiskLibraryFolders *previous = g_folders;
    g_folders = folders;
    return previous;
}

QString FindRiskModelFile(const QString &folder, const QString &fileName)
{
    // The name is tested before the lookup, so a refused name never reaches the file system.
    if (folder.isEmpty() || !IsSafeLibraryFileName(fileName))
        return {};
    const QString path = FindFileIgnoringCase(folder, fileName);
    // A directory that bears the name counts as not found.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}
