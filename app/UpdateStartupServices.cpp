#include "app/UpdateStartupServices.h"

#include <QCoreApplication>
#include <QDir>

#include "app/Logging.h"
#include "core/services/Prompt.h"
#include "library/LibraryPaths.h"
#include "update/ProductIdentity.h"
#include "update/ProductUpdater.h"
#include "update/ProgramLayout.h"

namespace {

// Start-up with "ApplyUpdate" has no main window yet: nothing is shown and nothing asked.
class CNoMainWindow final : public IPackageProcessUi
{
public:
    bool IsMainWindowVisible() const override { return false; }
    void ShowPleaseWait(const QString &, const QString &) override { }
    void HidePleaseWait() override { }
    int ShowUpdateInformation(int, const QString &, const QString &) override { return PromptButtons::IDNO; }
    bool ConfirmInstall(const QString &, const QString &) override { return false; }
};

// The library folder of this run, read from its setting when the library has not been opened yet (a
// start that only applies an update).
QString CurrentLibraryFolder()
{
    const QString folder = GetLibraryFolder();
    return folder.isEmpty() ? ReloadLibraryFolder() : folder;
}

} // namespace

CUpdateStartupServices::CUpdateStartupServices()
    : m_launcher(&m_preUpdater)
{
}

SUpdateEnvironment CUpdateStartupServices::MakeEnvironment(const CProductUpdater &updater)
{
    SUpdateEnvironment environment;
    environment.updatesFolder = updater.GetUpdatesFolder();
    environment.tempFolder = QDir::tempPath();
    environment.programPath = QCoreApplication::applicationFilePath();
    environment.programFolder = UpdaterProgramsFolder(QCoreApplication::applicationDirPath());
    environment.libraryFolder = CurrentLibraryFolder();
    environment.installedVersion = UPDATE_INSTALLED_VERSION;
    environment.allowRestrictedUsers = updater.GetConfig().allowRestrictedUsers;
    return environment;
}

SPackageSource CUpdateStartupServices::MakeSource(const CProductUpdater &updater, const QString &package)
{
    SPackageSource source;
    if (!package.isEmpty()) {
        source.path = package;
        source.givenByHand = true;
        return source;
    }
    const SManifest &manifest = updater.GetManifest();
    source.path = updater.GetPackagePath();
    source.md5Signature = manifest.signature;
    source.packageSignature = manifest.packageSignature;
    source.availableVersion = manifest.version;
    source.announcedSize = manifest.packageSize;
    return source;
}

ServiceResult CUpdateStartupServices::ApplyUpdate(
    const QString &package, const QString &updaterArgs, IPackageProcessUi *windows)
{
    CProductUpdater &updater = GetProductUpdater();
    if (package.isEmpty() && updater.GetPackagePath().isEmpty()) {
        qCWarning(lcApp) << "no downloaded update package to apply";
        return ServiceResult::Failed;
    }
    // A package given by hand goes with the update configuration as it stands now; a download keeps
    // the one it was made with.
    if (!package.isEmpty())
        updater.InitUrls();

    CNoMainWindow noMainWindow;
    IPackageProcessUi &ui = windows ? *windows : noMainWindow;
    CPackageProcessor processor(MakeEnvironment(updater), ui, *m_launcher);
    if (!processor.ProcessPackage(MakeSource(updater, package), updaterArgs))
        return ServiceResult::Failed;
    if (ui.IsMainWindowVisible() && !processor.ConfirmInstall())
        return ServiceResult::Failed;
    return processor.LaunchUpdater(updaterArgs) ? ServiceResult::Done : ServiceResult::Failed;
}
