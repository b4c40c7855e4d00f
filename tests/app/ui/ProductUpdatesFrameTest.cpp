#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "compare/CompareRendering.h"
#include "compare/ui/CompareViewer.h"
#include "core/crypto/HexText.h"
#include "core/services/StringTable.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/platform/http/TestHttpServer.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/update/UpdateTestSupport.h"
#include "ui/ProgressDlg.h"
#include "update/ProductUpdater.h"
#include "update/UpdaterIni.h"
#include "update/ui/HttpDownloadDlg.h"
#include "update/ui/UpdateApplyDlg.h"
#include "update/ui/UpdateAvailableDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateInfoDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

QByteArray Package()
{
    QByteArray content;
    for (int k = 0; k < 200000; ++k)
        content.append(char(k * 13 % 251));
    return content;
}

class ProductUpdatesFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        // The update site is the test's own server, named in an UpdateCfg.ini of the test's own.
        const QString program = m_folder.filePath(u"program"_s);
        QDir().mkpath(program);
        QFile config(program + u"/UpdateCfg.ini"_s);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[General]\nInfURL=" + m_server.Url(u"/q/product.inf"_s).toLatin1()
            + "\n[HTTP]\nConnectionType=DirectToInternet\n");
        config.close();
        m_previousProgramFolder = GetProductUpdater().GetProgramFolder();
        GetProductUpdater().SetProgramFolder(program);
        m_server.ServeFile(u"/q/product.inf"_s,
            "[General]\nProductCode={5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}\n[Versions]\nProduct=9.2.0\n"
            "[Product]\nUpdateURL="
                + m_server.Url(u"/q/q920.dat"_s).toLatin1() + "\nInfoURL=https://updates.example/info\nSignature="
                + BytesToHexChecked(QCryptographicHash::hash(Package(), QCryptographicHash::Md5)).toLatin1()
                + "\nSize=" + QByteArray::number(Package().size()) + "\nReleaseNotes1=Faster reports.\n");
        m_server.ServeFile(u"/q/q920.dat"_s, Package(), 16384, 40);
        // The archive of a hand-over stays for the updaters: in the test's own temporary folder.
        m_previousTemp = qgetenv("TMPDIR");
        QDir().mkpath(m_folder.filePath(u"tmp"_s));
        qputenv("TMPDIR", m_folder.filePath(u"tmp"_s).toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_previousTemp);
        GetProductUpdater().SetProgramFolder(m_previousProgramFolder);
        ProgramTestBase::TearDown();
    }

    CTestHttpServer m_server;
    QString m_previousProgramFolder;
    QByteArray m_previousTemp;
};

TEST_F(ProductUpdatesFrameTest, CheckForUpdatesFromTheHelpMenuOffersTheUpdateAndDownloadsIt)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    Start({});
    m_prompt->ClearShown();
    QString menu;
    QAction *action = OpenMenuCommand(*Frame(), PRODUCT_UPDATES, &menu);
    ASSERT_TRUE(action);
    EXPECT_EQ(menu, u"&Help"_s);
    ASSERT_TRUE(action->isEnabled());

    QString offeredVersion;
    QList<int> progress;
    OnNextModal<CUpdateOptionsDlg>([&](CUpdateOptionsDlg *options) {
        OnNextModal<CUpdateAvailableDlg>([&](CUpdateAvailableDlg *offer) {
            offeredVersion = FindControl<QLabel>(offer, CUpdateAvailableDlg::IDC_AVAILABLE_VERSION)->text();
            // The download that follows is watched as it runs.
            OnNextModal<CHttpDownloadDlg>([&](CHttpDownloadDlg *download) {
                EXPECT_EQ(download->windowTitle(), LoadResString(593));
                QObject::connect(FindControl<QProgressBar>(download, CHttpDownloadDlg::IDC_PROGRESS),
                    &QProgressBar::valueChanged,
                    [&](int value) { progress << value; });
            });
            FindControl<QPushButton>(offer, CUpdateAvailableDlg::IDOK)->click();
        });
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDOK)->click();
    });
    action->trigger();
    EXPECT_EQ(offeredVersion, u"9.2.0"_s);

    const QString package = QDir(library).filePath(u"../Updates/q920.dat"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompt->GetShown().isEmpty(); }, 20000));
    EXPECT_GT(progress.size(), 3);
    EXPECT_EQ(progress.value(progress.size() - 1), 100);
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Package());
    EXPECT_EQ(m_server.CountRequests(u"/q/q920.dat"_s), 1);
}

TEST_F(ProductUpdatesFrameTest, PackageChosenByHandFromTheHelpMenuIsConfirmedAndHandedOver)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString package = m_folder.filePath(u"q912.dat"_s);
    QString reason;
    ASSERT_TRUE(BuildTestPackage(package, u"9.1.2"_s, {}, &reason)) << reason.toStdString();

    Start({});
    // A comparison is open in its own window: the hand-over ends the program all the same.
    auto texts = std::make_unique<CCompareTempFiles>(m_folder.filePath(u"tmp"_s));
    ASSERT_TRUE(texts->IsValid());
    const QString comparison = texts->GetFolder();
    const QString left = texts->GetCurrentPath(), right = texts->GetOtherPath();
    QPointer<CCompareViewer> viewer = OpenCompareViewer(left, right, u"quillestra"_s, std::move(texts));
    ASSERT_TRUE(viewer);
    m_prompt->ClearShown();
    CRecordingLauncher launcher;
    m_services->GetUpdateHandOver().SetLauncher(&launcher);
    CScopedScriptedDocViewUi fileDialogs;
    fileDialogs.fileNames << package;
    QString menu;
    QAction *action = OpenMenuCommand(*Frame(), PRODUCT_UPDATES, &menu);
    ASSERT_TRUE(action);
    EXPECT_EQ(menu, u"&Help"_s);

    QStringList shown;
    OnNextModal<CUpdateOptionsDlg>([&](CUpdateOptionsDlg *options) {
        OnNextModal<CUpdateApplyDlg>([&](CUpdateApplyDlg *apply) {
            OnNextModal<CUpdateInfoDlg>([&](CUpdateInfoDlg *information) {
                // The package is being processed under its please-wait window.
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (auto *wait = qobject_cast<CProgressDlg *>(window); wait && wait->isVisible())
                        shown << wait->GetTitle() + u": "_s + wait->GetText();
                }
                shown << information->windowTitle()
                      << FindControl<QLabel>(information, CUpdateInfoDlg::IDC_STATEMENT)->text()
                      << FindControl<QLabel>(information, CUpdateInfoDlg::IDC_PACKAGE_VERSION)->text();
                OnNextModal<CUpdateConfirmDlg>([&](CUpdateConfirmDlg *confirm) {
                    shown << confirm->windowTitle()
                          << FindControl<QLabel>(confirm, CUpdateConfirmDlg::IDC_TEXT)->text();
                    EXPECT_EQ(launcher.starts, 0);
                    FindControl<QPushButton>(confirm, CUpdateConfirmDlg::IDOK)->click();
                });
                FindControl<QPushButton>(information, CUpdateInfoDlg::IDYES)->click();
            });
            FindControl<QPushButton>(apply, CUpdateApplyDlg::IDYES)->click();
        });
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDC_MANUAL)->click();
    });
    action->trigger();

    EXPECT_EQ(shown,
        (QStringList{u"Processing Update: Please wait. Processing update package..."_s,
            u"Product Update Information"_s,
            LoadResString(636),
            u"9.1.2"_s,
            u"Confirm Product Update"_s,
            u"quillestra will now exit and the product update process will be launched. When this process completes, "
            u"quillestra will be restarted."_s}));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    ASSERT_EQ(launcher.starts, 1);
    EXPECT_EQ(QFileInfo(launcher.lastProgram).fileName(), u"trevalon"_s);
    const std::optional<SUpdaterIni> ini = ReadUpdaterIni(QDir(library).filePath(u"../Updates/Updater.ini"_s));
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->packageVersion, u"9.1.2"_s);
    EXPECT_TRUE(ini->Option(UpdaterOption::LaunchApp));
    EXPECT_TRUE(QFileInfo::exists(ini->archive));
    // The program ends so that Updater can replace its files, and takes no command before it does:
    // its loop, as main() runs it, ends (a loop that goes on is ended by the test), and the exit
    // closes the comparison with its texts.
    EXPECT_FALSE(Frame()->isEnabled());
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stop.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program kept running";
    EXPECT_FALSE(Frame()->isVisible());
    m_app->ExitInstance();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(QFileInfo::exists(comparison));
}

} // namespace
