// The main program's side of an update as the end-to-end test runs it, as the user who asks for the
// update: it marks itself running (the Main mutex, in its runtime folder), processes the package named
// as its argument as one given by hand, writes Updater.ini and starts the pre-updater as the program
// does (through pkexec for an installation of another user's), and ends as the program does once the
// updaters have the package. Exit code 0 then; what it was told goes to its standard error.
// QUILL_TEST_PUBLIC_KEY is the release key, QUILL_TEST_PROGRAM_FOLDER the installation's program
// folder and QUILL_TEST_LIBRARY the user's library (the updates folder lies beside it). The switches
// for the updaters are QUILL_TEST_UPDATER_ARGS, "/Silent" when it is not set. The user's runtime folders
// lie in "user" and "tmp" of QUILL_TEST_RUNTIME_PARENT when it is set.

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "core/services/Prompt.h"
#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "update/PackageProcessor.h"
#include "update/PreUpdaterLauncher.h"
#include "update/ProductIdentity.h"
#include "update/UpdateFolders.h"

namespace {

class CStandardErrorPrompt final : public IPromptService
{
public:
    int MessageBox(const QString &text, unsigned type) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return DefaultAnswer(type);
    }
    bool HasVisibleMainWindow() const override { return false; }
};

// No main window: nothing is shown or asked, and the program is not started again afterwards.
class CNoWindows final : public IPackageProcessUi
{
public:
    bool IsMainWindowVisible() const override { return false; }
    void ShowPleaseWait(const QString &, const QString &) override { }
    void HidePleaseWait() override { }
    int ShowUpdateInformation(int, const QString &, const QString &) override { return PromptButtons::IDYES; }
    bool ConfirmInstall(const QString &, const QString &) override { return true; }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    if (const QString parent = qEnvironmentVariable("QUILL_TEST_RUNTIME_PARENT"); !parent.isEmpty())
        SetRuntimeFolderParents(parent + QStringLiteral("/user"), parent + QStringLiteral("/tmp"));
    CStandardErrorPrompt prompt;
    InstallPromptService(&prompt);
    SetUpdateMutexBaseName(UPDATE_PRODUCT_CODE);
    const std::unique_ptr<CNamedMutex> running = CreateOpenMutex(false, GetUpdateMutexNames().GetName(UpdateMutexKind::Main));
    if (!running)
        return 3;

    SUpdateEnvironment environment;
    environment.programFolder = qEnvironmentVariable("QUILL_TEST_PROGRAM_FOLDER");
    environment.libraryFolder = qEnvironmentVariable("QUILL_TEST_LIBRARY");
    environment.updatesFolder = GetUpdatesFolder(environment.libraryFolder, environment.programFolder);
    environment.tempFolder = QDir::tempPath();
    environment.programPath = QDir(environment.programFolder).filePath(MAIN_PROGRAM_FILE_NAME);
    environment.installedVersion = UPDATE_INSTALLED_VERSION;
    CNoWindows windows;
    CPreUpdaterLauncher launcher;
    CPackageProcessor processor(environment, windows, launcher);
    SPackageSource source;
    source.path = QString::fromLocal8Bit(argv[1]);
    source.givenByHand = true;
    if (!processor.ProcessPackage(source)
        || !processor.LaunchUpdater(qEnvironmentVariable("QUILL_TEST_UPDATER_ARGS", QStringLiteral("/Silent"))))
        return 1;
    return 0;
}
