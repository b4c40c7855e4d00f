#include "updaters/ProgramSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/formats/VersionInfo.h"
#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/UserFileIdentity.h"
#include "update/ProgramLayout.h"
#include "updaters/HandOverCleanup.h"
#include "updaters/PreUpdaterRun.h"
#include "updaters/Privilege.h"
#include "updaters/TargetFolders.h"
#include "updaters/UpdaterRun.h"
#include "updaters/UpdaterUi.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLibraryFolderSetting = 100;

// Messages asked by shared code (the disk-space check) go to the program's own windows.
class CUpdaterPrompt final : public IPromptService
{
public:
    explicit CUpdaterPrompt(IUpdaterUi &ui)
        : m_ui(ui)
    {
    }
    int MessageBox(const QString &text, unsigned type) override { return m_ui.MessageBox(text, type); }
    bool HasVisibleMainWindow() const override { return false; }

private:
    IUpdaterUi &m_ui;
};

class CPromptInstallation final
{
public:
    explicit CPromptInstallation(IUpdaterUi &ui)
        : m_prompt(ui)
        , m_previous(InstallPromptService(&m_prompt))
    {
    }
    ~CPromptInstallation() { InstallPromptService(m_previous); }
    CPromptInstallation(const CPromptInstallation &) = delete;
    CPromptInstallation &operator=(const CPromptInstallation &) = delete;

private:
    CUpdaterPrompt m_prompt;
    IPromptService *m_previous;
};

std::optional<QString> LibraryFolder()
{
    // Started through pkexec, which clears the environment, the run reads the settings of the user who
    // asked for the update under their home folder. They only find the updates folder when the command
    // line names none: the session the program hands over decides the rest (TakeHandedOverSession).
    const std::optional<QString> home = PkexecCallerHome();
    if (home && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(*home + u"/.config"_s));
    // The settings are the user's: read with the user's own rights, never followed where they could not go.
    const CUserFileIdentity identity(UpdateRequester());
    QString folder;
    if (!GetSettingsStore().GetValue(kLibraryFolderSetting, nullptr, &folder, -1, std::nullopt, false)
        || folder.isEmpty())
        return std::nullopt;
    return folder;
}

} // namespace

int RunUpdaterProgram(IUpdaterUi &ui, const QStringList &arguments)
{
    const CPromptInstallation prompt(ui);
    // Started through pkexec, which clears the environment, the run marks itself and waits for the main
    // program among the mutexes of the user who asked for the update, where that user's programs look.
    UseMutexesOfUser(UpdateRequester());
    SUpdaterSetup setup;
    setup.arguments = arguments;
    setup.updaterFolder = QCoreApplication::applicationDirPath();
    setup.programFolder = MainProgramFolder(setup.updaterFolder);
    setup.dataFolder = FindDataFolder(setup.programFolder);
    setup.tempFolder = QDir::tempPath();
    setup.libraryFolder = LibraryFolder();
    setup.updaterVersion = CFileVersionInfo(QCoreApplication::applicationFilePath())
                               .GetStringValue(u"ProductVersion"_s)
                               .value_or(QString());
    return CUpdaterRun(setup, ui).Run();
}

int RunPreUpdaterProgram(IUpdaterUi &ui, const QStringList &arguments)
{
    const CPromptInstallation prompt(ui);
    UseMutexesOfUser(UpdateRequester());
    SPreUpdaterSetup setup;
    setup.arguments = arguments;
    setup.programFolder = QCoreApplication::applicationDirPath();
    setup.tempFolder = QDir::tempPath();
    setup.libraryFolder = LibraryFolder();
    const auto start = [](const QString &program, const QStringList &args, const QString &folder) {
        return QProcess::startDetached(program, args, folder);
    };
    return CPreUpdaterRun(setup, ui, start).Run();
}
