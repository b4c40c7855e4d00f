#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/QuillestraApp.h"
#include "app/UpdateStartupServices.h"
#include "core/services/StringTable.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryPaths.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/platform/http/TestHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/UpdateTestSupport.h"
#include "tests/update_client/HeadlessUpdateWindows.h"
#include "update/FolderWithoutLinks.h"
#include "update/ProductIdentity.h"
#include "update/ProductUpdater.h"
#include "update/ProgramLayout.h"
#include "update/StringIds.h"
#include "update/UpdaterIni.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An installation of the test's own: its program folder's UpdateCfg.ini names the test's update site,
// its library lies in user/Library (so updates go to user/Updates) and its temporary files in tmp. A
// package made as releases are, with the test's release key, lies on the site with its manifest.
class UpdateStartupServices : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        for (const QString &folder : {u"program"_s, u"user/Library"_s, u"tmp"_s, u"site"_s})
            QDir(m_folder.path()).mkpath(folder);
        m_previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", Path(u"tmp"_s).toLocal8Bit());
        SetMutexFolder(Path(u"mutexes"_s));
        SetUpdateMutexBaseName(UPDATE_PRODUCT_CODE);
        const QString library = Path(u"user/Library"_s);
        GetSettingsStore().SetValue(100, nullptr, &library);
        ReloadLibraryFolder();
        WriteConfig({});
        m_previousProgramFolder = GetProductUpdater().GetProgramFolder();
        GetProductUpdater().SetProgramFolder(Path(u"program"_s));
        GetProductUpdater().SetWindows(&m_windows);
        m_handOver.SetLauncher(&m_launcher);
    }
    void TearDown() override
    {
        GetProductUpdater().SetWindows(nullptr);
        GetProductUpdater().SetProgramFolder(m_previousProgramFolder);
        SetMutexFolder({});
        qputenv("TMPDIR", m_previousTemp);
    }

    QString Path(const QString &relative) const { return m_folder.filePath(relative); }
    void WriteConfig(const QByteArray &general)
    {
        QFile config(Path(u"program/UpdateCfg.ini"_s));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[General]\nInfURL=" + m_server.Url(u"/q/product.inf"_s).toLatin1() + '\n' + general
            + "[HTTP]\nConnectionType=DirectToInternet\n");
    }
    // The package 9.1.2 and its manifest, on the site and served; returns the package file.
    QString PublishPackage()
    {
        const QString package = Path(u"site/q912.dat"_s);
        QString reason;
        EXPECT_TRUE(BuildTestPackage(package, u"9.1.2"_s, m_server.Url(u"/q/q912.dat"_s), &reason))
            << reason.toStdString();
        m_server.ServeFile(u"/q/product.inf"_s, ReadFile(Path(u"site/product.inf"_s)));
        m_server.ServeFile(u"/q/q912.dat"_s, ReadFile(package));
        return package;
    }
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The bytes of a package with one of them changed.
    static QByteArray Tampered(const QString &package)
    {
        QByteArray bytes = ReadFile(package);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
        return bytes;
    }
    // Update Now, as the offer's button starts it: the check, the offer and the download.
    void DownloadTheOfferedUpdate()
    {
        CProductUpdater &updater = GetProductUpdater();
        ASSERT_TRUE(updater.CheckForUpdate()) << Shown().join(u'\n').toStdString();
        ASSERT_TRUE(updater.OfferUpdate());
        ASSERT_TRUE(updater.DownloadUpdate()) << m_windows.failures.join(u'\n').toStdString();
    }
    std::optional<SUpdaterIni> UpdaterIni() const { return ReadUpdaterIni(Path(u"user/Updates/Updater.ini"_s)); }
    QStringList TempFiles() const { return QDir(Path(u"tmp"_s)).entryList(QDir::Files); }
    QStringList Shown() const
    {
        QStringList texts;
        for (const CScriptedPrompt::Shown &shown : const_cast<CScopedScriptedPrompt &>(m_prompt).Get().GetShown())
            texts.append(shown.text);
        return texts;
    }
    // Where the program looks for the pre-updater from its own folder (here the test's).
    static QString Trevalon()
    {
        return QDir(ResolvePath(UpdaterProgramsFolder(QCoreApplication::applicationDirPath()))).filePath(u"trevalon"_s);
    }
    // The pre-updater's switches, then where the hand-over lies.
    static QStringList Arguments(const QStringList &switches)
    {
        return switches + QStringList{u"/UpdatesDir"_s, ResolvePath(GetProductUpdater().GetUpdatesFolder())};
    }

    QTemporaryDir m_folder;
    QByteArray m_previousTemp;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CTestHttpServer m_server;
    CHeadlessWindows m_windows;
    QString m_previousProgramFolder;
    CRecordingProcessUi m_ui;
    CRecordingLauncher m_launcher;
    CUpdateStartupServices m_handOver;
};

TEST_F(UpdateStartupServices, UpdateNowHandsTheDownloadOverWithItsManifest)
{
    PublishPackage();
    ASSERT_NO_FATAL_FAILURE(DownloadTheOfferedUpdate());
    const QString downloaded = Path(u"user/Updates/q912.dat"_s);
    ASSERT_EQ(GetProductUpdater().GetPackagePath(), downloaded);

    m_ui.visible = true;
    EXPECT_EQ(m_handOver.ApplyUpdate({}, u"/Silent /NoFinishDialog"_s, &m_ui), ServiceResult::Done)
        << Shown().join(u'\n').toStdString();

    EXPECT_TRUE(Shown().isEmpty());
    // A download gets no information window: the user took its offer.
    EXPECT_EQ(m_ui.calls, (QStringList{u"wait:Processing Update"_s, u"wait:end"_s, u"confirm:quillestra:9.1.2"_s}));
    EXPECT_EQ(m_launcher.starts, 1);
    EXPECT_EQ(m_launcher.lastProgram, Trevalon());
    EXPECT_EQ(m_launcher.lastArguments, Arguments({u"/Silent"_s, u"/NoFinishDialog"_s}));
    const std::optional<SUpdaterIni> ini = UpdaterIni();
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->dat, downloaded);
    EXPECT_EQ(ini->packageVersion, u"9.1.2"_s);
    EXPECT_EQ(ini->currentVersion, u"9.1.1"_s);
    EXPECT_EQ(ini->parentModule, QCoreApplication::applicationFilePath());
    EXPECT_EQ(ini->libraryDir, Path(u"user/Library"_s));
    EXPECT_TRUE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_FALSE(ini->Option(UpdaterOption::AllowRestrictedUsers));
    // The archive waits in the updates folder, where Updater finds it whatever TMPDIR is, and deletes it.
    const QStringList archives = QDir(Path(u"user/Updates"_s)).entryList({u"qlx-archive-*.tmp"_s}, QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(Path(u"user/Updates/"_s) + archives.first(), ini->archive);
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_EQ(ReadFile(ini->archive).left(4), QByteArray("PK\x03\x04", 4));
}

// A package chosen by hand goes with UpdateCfg.ini as it stands now, and its information is shown.
TEST_F(UpdateStartupServices, PackageChosenByHandIsShownConfirmedAndHandedOver)
{
    const QString package = PublishPackage();
    WriteConfig("AllowRestrictedUsers=1\n");
    m_ui.visible = true;
    EXPECT_EQ(m_handOver.ApplyUpdate(package, {}, &m_ui), ServiceResult::Done) << Shown().join(u'\n').toStdString();

    EXPECT_EQ(m_ui.calls,
        (QStringList{
            u"wait:Processing Update"_s, u"info:1:9.1.1:9.1.2"_s, u"wait:end"_s, u"confirm:quillestra:9.1.2"_s}));
    EXPECT_EQ(m_launcher.starts, 1);
    EXPECT_EQ(m_launcher.lastArguments, Arguments({}));
    const std::optional<SUpdaterIni> ini = UpdaterIni();
    ASSERT_TRUE(ini);
    EXPECT_TRUE(ini->dat.isEmpty()); // Updater must not delete the user's own file
    EXPECT_TRUE(ini->Option(UpdaterOption::AllowRestrictedUsers));
    EXPECT_TRUE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_TRUE(QFileInfo::exists(package));
}

// Declining the confirmation hands nothing over and leaves no archive.
TEST_F(UpdateStartupServices, CancelledConfirmationStartsNothing)
{
    const QString package = PublishPackage();
    m_ui.visible = true;
    m_ui.confirmAnswer = false;
    EXPECT_EQ(m_handOver.ApplyUpdate(package, {}, &m_ui), ServiceResult::Failed);
    EXPECT_EQ(m_launcher.starts, 0);
    EXPECT_FALSE(UpdaterIni());
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
    EXPECT_TRUE(Shown().isEmpty());
}

// "-ApplyUpdate": no main window, so nothing is asked, and the program ends once the pre-updater runs.
TEST_F(UpdateStartupServices, ApplyUpdateOnTheCommandLineHandsOverWithoutAWindow)
{
    const QString package = PublishPackage();
    // "-ApplyUpdate" reaches the hand-over alone.
    SStartupServices services{};
    services.updates = &m_handOver;
    CQuillestraApp app(services);
    EXPECT_FALSE(app.InitInstance({u"-UpdaterArgs:/Silent /LaunchApp"_s, u"-ApplyUpdate"_s, package}));
    EXPECT_EQ(app.ExitInstance(), 0);

    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'\n').toStdString();
    EXPECT_EQ(m_launcher.starts, 1);
    EXPECT_EQ(m_launcher.lastProgram, Trevalon());
    EXPECT_EQ(m_launcher.lastArguments, Arguments({u"/Silent"_s, u"/LaunchApp"_s}));
    const std::optional<SUpdaterIni> ini = UpdaterIni();
    ASSERT_TRUE(ini);
    EXPECT_TRUE(ini->dat.isEmpty());
    EXPECT_FALSE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_EQ(ini->packageVersion, u"9.1.2"_s);
}

struct STamperedCase
{
    const char *label;
    bool downloaded;
    unsigned message;
};
void PrintTo(const STamperedCase &c, std::ostream *os)
{
    *os << c.label;
}

class TamperedUpdate : public UpdateStartupServices, public testing::WithParamInterface<STamperedCase>
{
};

// One changed byte: the package is refused with its message, nothing is started and nothing is left
// but the package itself.
TEST_P(TamperedUpdate, IsRefusedAndNothingStarts)
{
    const STamperedCase &c = GetParam();
    const QString published = PublishPackage();
    QString package = published;
    if (c.downloaded) {
        m_server.ServeFile(u"/q/q912.dat"_s, Tampered(published));
        ASSERT_NO_FATAL_FAILURE(DownloadTheOfferedUpdate());
        package = GetProductUpdater().GetPackagePath();
        EXPECT_EQ(m_handOver.ApplyUpdate({}, u"/Silent"_s, nullptr), ServiceResult::Failed);
    } else {
        const QByteArray tampered = Tampered(published);
        QFile file(package);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tampered);
        file.close();
        SStartupServices services{};
        services.updates = &m_handOver;
        CQuillestraApp app(services);
        EXPECT_FALSE(app.InitInstance({u"-UpdaterArgs:/Silent"_s, u"-ApplyUpdate"_s, package}));
        EXPECT_EQ(app.ExitInstance(), 1);
    }

    EXPECT_EQ(Shown(), QStringList{LoadResString(c.message)});
    EXPECT_EQ(m_launcher.starts, 0);
    EXPECT_FALSE(UpdaterIni());
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(package));
}
INSTANTIATE_TEST_SUITE_P(Packages,
    TamperedUpdate,
    testing::Values(STamperedCase{"by_hand_on_the_command_line", false, IDS_PACKAGE_SIGNATURE_INVALID},
        STamperedCase{"downloaded", true, IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
