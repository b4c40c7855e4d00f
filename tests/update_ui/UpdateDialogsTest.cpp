#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/platform/http/TestHttpServer.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "ui/HyperLink.h"
#include "update/ui/HttpCredentialsDlg.h"
#include "update/ui/HttpDownloadDlg.h"
#include "update/ui/QtPackageProcessUi.h"
#include "update/ui/UpdateApplyDlg.h"
#include "update/ui/UpdateAvailableDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateInfoDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Content(int size)
{
    QByteArray content;
    for (int k = 0; k < size; ++k)
        content.append(char('a' + k % 26));
    return content;
}

class HttpDownloadDlgTest : public testing::Test
{
protected:
    SHttpDownloadRequest Request(const QString &path)
    {
        SHttpDownloadRequest request;
        request.sourceUrl = m_server.Url(path);
        request.targetFile = m_folder.filePath(u"package.dat"_s);
        request.connection = HttpConnectionType::Direct;
        return request;
    }

    QTemporaryDir m_folder;
    CTestHttpServer m_server;
};

TEST_F(HttpDownloadDlgTest, TheDownloadCompletesWithProgressRateAndTimeLeft)
{
    const QByteArray content = Content(120000);
    m_server.ServeFile(u"/q/q920.dat"_s, content, 8000, 150);
    CHttpDownloadDlg dialog(Request(u"/q/q920.dat"_s), false);
    dialog.SetWindowTitleText(LoadResString(593));
    auto *bar = FindControl<QProgressBar>(&dialog, CHttpDownloadDlg::IDC_PROGRESS);
    QList<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { values << value; });
    QString rate, timeLeft, status;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        rate = FindControl<QLabel>(&dialog, CHttpDownloadDlg::IDC_RATE)->text();
        timeLeft = FindControl<QLabel>(&dialog, CHttpDownloadDlg::IDC_TIME_LEFT)->text();
        status = FindControl<QLabel>(&dialog, CHttpDownloadDlg::IDC_STATUS)->text();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Succeeded());
    EXPECT_EQ(dialog.windowTitle(), LoadResString(593));
    EXPECT_GT(values.size(), 3);
    EXPECT_EQ(values.last(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(status, LoadResString(616));
    EXPECT_TRUE(rate.endsWith(u"/Sec"_s)) << rate.toStdString();
    EXPECT_TRUE(timeLeft.contains(u"copied"_s)) << timeLeft.toStdString();
    EXPECT_EQ(FindControl<QLabel>(&dialog, CHttpDownloadDlg::IDC_FILE)->text(), u"q920.dat from 127.0.0.1"_s);
    QFile file(m_folder.filePath(u"package.dat"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

TEST_F(HttpDownloadDlgTest, CancelStopsTheTransferAndLeavesNoFile)
{
    m_server.ServeFile(u"/q/q920.dat"_s, Content(200000), 2000, 30);
    CHttpDownloadDlg dialog(Request(u"/q/q920.dat"_s), false);
    auto *bar = FindControl<QProgressBar>(&dialog, CHttpDownloadDlg::IDC_PROGRESS);
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        auto *cancel = FindControl<QPushButton>(&dialog, 2);
        if (value > 0 && cancel->isEnabled())
            cancel->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Succeeded());
    EXPECT_EQ(dialog.GetErrorCode(), 0);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(u"package.dat"_s)));
}

TEST_F(HttpDownloadDlgTest, TheServersPasswordIsAskedInOurOwnDialog)
{
    m_server.Route(u"/private.inf"_s, [](const CTestHttpServer::SRequest &request) {
        CTestHttpServer::SResponse response;
        if (request.Header("Authorization") == "Basic " + QByteArray("alice:pw").toBase64()) {
            response.body = "[General]\n";
            return response;
        }
        response.status = 401;
        response.reason = "Unauthorized";
        response.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"updates\"")));
        return response;
    });
    CHttpDownloadDlg dialog(Request(u"/private.inf"_s), true);
    OnNextModal<CHttpCredentialsDlg>([](CHttpCredentialsDlg *credentials) {
        auto *password = FindControl<QLineEdit>(credentials, CHttpCredentialsDlg::IDC_PASSWORD);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(FindControl<QLineEdit>(credentials, CHttpCredentialsDlg::IDC_USER), u"alice"_s);
        QTest::keyClicks(password, u"pw"_s);
        credentials->accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

class UpdateOptionsDlgTest : public testing::Test
{
protected:
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

TEST_F(UpdateOptionsDlgTest, BothIntervalsMustBeRightInAnyMode)
{
    CUpdateOptionsDlg dialog(true);
    OnNextModal<CUpdateOptionsDlg>([this](CUpdateOptionsDlg *options) {
        FindControl<QRadioButton>(options, CUpdateOptionsDlg::IDC_NONE)->click();
        auto *automatic = FindControl<QSpinBox>(options, CUpdateOptionsDlg::IDC_AUTO_INTERVAL);
        EXPECT_FALSE(automatic->isEnabled());
        automatic->clear();
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDCANCEL)->click();
        EXPECT_TRUE(options->isVisible());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(586));
        automatic->setValue(30);
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDCANCEL)->click();
    });
    EXPECT_EQ(dialog.exec(), CUpdateOptionsDlg::IDCANCEL);
    EXPECT_EQ(GetSettingsStore().GetNumber(46), 0);
    EXPECT_EQ(GetSettingsStore().GetNumber(48), 30);
}

TEST_F(UpdateOptionsDlgTest, TheFirstUseStartsTheIntervalAndStillAsksForAFirstCheck)
{
    CUpdateOptionsDlg dialog(false);
    OnNextModal<CUpdateOptionsDlg>([](CUpdateOptionsDlg *options) {
        EXPECT_EQ(FindControl<QLabel>(options, CUpdateOptionsDlg::IDC_TOP_LINE)->text(), LoadResString(585));
        // Opened from File New's reminder there is no manual package.
        EXPECT_FALSE(FindControl<QPushButton>(options, CUpdateOptionsDlg::IDC_MANUAL)->isEnabled());
        EXPECT_TRUE(FindControl<QRadioButton>(options, CUpdateOptionsDlg::IDC_AUTOMATIC)->isChecked());
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDOK)->click();
    });
    EXPECT_EQ(dialog.exec(), CUpdateOptionsDlg::IDOK);
    EXPECT_NEAR(GetSettingsStore().GetNumber(49), QDateTime::currentSecsSinceEpoch(), 5);
    EXPECT_EQ(GetSettingsStore().GetNumber(50), 0);

    // After a check the top line counts the days.
    const int tenDaysAgo = int(QDateTime::currentSecsSinceEpoch() - 10 * 86400 - 100);
    const int checked = 1;
    GetSettingsStore().SetValue(49, &tenDaysAgo, nullptr);
    GetSettingsStore().SetValue(50, &checked, nullptr);
    CUpdateOptionsDlg again(true);
    again.EnsureInitialized();
    EXPECT_TRUE(FindControl<QLabel>(&again, CUpdateOptionsDlg::IDC_TOP_LINE)->text().contains(u"was 10 day(s) ago"_s));
}

TEST_F(UpdateOptionsDlgTest, ManualLeadsThroughTheApplyPageToAChosenPackage)
{
    CUpdateOptionsDlg dialog(true);
    dialog.SetPackageChooser([] { return u"/srv/updates/q920.dat"_s; });
    OnNextModal<CUpdateOptionsDlg>([](CUpdateOptionsDlg *options) {
        OnNextModal<CUpdateApplyDlg>([](CUpdateApplyDlg *apply) {
            FindControl<QPushButton>(apply, CUpdateApplyDlg::IDYES)->click();
        });
        FindControl<QPushButton>(options, CUpdateOptionsDlg::IDC_MANUAL)->click();
    });
    EXPECT_EQ(dialog.exec(), CUpdateOptionsDlg::IDYES);
    EXPECT_EQ(dialog.GetPackagePath(), u"/srv/updates/q920.dat"_s);
}

TEST(UpdateAvailableDlg, ShowsTheOfferAsPlainText)
{
    SUpdateOffer offer{u"quillestra"_s, u"9.2.0"_s, u"9.1.1"_s, u"javascript:alert(1)"_s, u"plain"_s,
        u"{\\rtf1{\\fonttbl{\\f0 Arial;}}<b>Faster</b>\\par reports}"_s, 1048576};
    CUpdateAvailableDlg dialog(offer);
    EXPECT_EQ(FindControl<QLabel>(&dialog, CUpdateAvailableDlg::IDC_SIZE)->text(), u"1.00 MB"_s);
    EXPECT_EQ(FindControl<QLabel>(&dialog, CUpdateAvailableDlg::IDC_AVAILABLE_VERSION)->text(), u"9.2.0"_s);
    EXPECT_TRUE(FindControl<QLabel>(&dialog, CUpdateAvailableDlg::IDC_AVAILABLE_VERSION)->font().bold());
    EXPECT_EQ(FindControl<QLabel>(&dialog, CUpdateAvailableDlg::IDC_HEADLINE)->text(),
        u"An update is available for your quillestra installation."_s);
    EXPECT_EQ(FindControl<QPlainTextEdit>(&dialog, CUpdateAvailableDlg::IDC_NOTES)->toPlainText(),
        u"<b>Faster</b>\nreports"_s);
    // A page that is no web page cannot be followed.
    EXPECT_FALSE(FindControl<CHyperLink>(&dialog, CUpdateAvailableDlg::IDC_INFO_LINK)->isEnabled());
}

TEST(UpdateInfoDlg, AnOlderPackageOffersOnlyOk)
{
    const std::pair<int, QList<int>> cases[] = {
        {-1, {CUpdateInfoDlg::IDOK}}, {0, {CUpdateInfoDlg::IDYES, CUpdateInfoDlg::IDNO}}, {1, {6, 7}}};
    for (const auto &[comparison, buttons] : cases) {
        CUpdateInfoDlg dialog(comparison, u"9.1.1"_s, u"9.0"_s);
        QList<int> shown;
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->property("id").toInt() != 1176)
                shown << button->property("id").toInt();
        }
        EXPECT_EQ(shown, buttons) << comparison;
    }
}

} // namespace

// The last confirmation names the version that is about to be installed.
TEST(UpdateConfirmDlgTest, NamesTheVersionToBeInstalled)
{
    CQtPackageProcessUi ui(nullptr);
    QString shown;
    OnNextModal<CUpdateConfirmDlg>([&](CUpdateConfirmDlg *confirm) {
        shown = FindControl<QLabel>(confirm, CUpdateConfirmDlg::IDC_VERSION)->text();
        FindControl<QPushButton>(confirm, CUpdateConfirmDlg::IDOK)->click();
    });
    EXPECT_TRUE(ui.ConfirmInstall(u"quillestra"_s, u"9.1.2"_s));
    EXPECT_EQ(shown, u"9.1.2"_s);
}
