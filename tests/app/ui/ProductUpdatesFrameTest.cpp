#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/crypto/HexText.h"
#include "core/services/StringTable.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/http/TestHttpServer.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "update/ProductUpdater.h"
#include "update/ui/HttpDownloadDlg.h"
#include "update/ui/UpdateAvailableDlg.h"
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
    }
    void TearDown() override
    {
        GetProductUpdater().SetProgramFolder(m_previousProgramFolder);
        ProgramTestBase::TearDown();
    }

    CTestHttpServer m_server;
    QString m_previousProgramFolder;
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

} // namespace
