/*
 * Runs the update client against a local HTTP server, from the check through the offer to the
 * package download. Each fixture test has its own folders, settings, prompt and recording windows;
 * ServeManifest() announces a version, CheckForUpdate() reads it, and only then can OfferUpdate()
 * or DownloadUpdate() act on the result. Failures reach the user by two ways, which the tests tell
 * apart: failed downloads go to the windows, other messages to the scripted prompt. Two tests
 * without the fixture check the file name taken from an address and the signature of a file.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "core/crypto/HexText.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/platform/http/TestHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/update_client/HeadlessUpdateWindows.h"
#include "update/PartialPackage.h"
#include "update/ProductUpdater.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCode = u"{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}"_s;

// The content is the same on each call, so the manifest, the server and the comparisons can each
// call this and agree. It is 30000 bytes long, the size the manifests announce.
QByteArray Package()
{
    QByteArray content;
    for (int k = 0; k < 30000; ++k)
        content.append(char(k * 31 % 251));
    return content;
}

// The result is 34 characters: 32 hex digits of the MD5 digest and two for the check byte that
// BytesToHexChecked() adds.
QString SignatureOf(const QByteArray &content)
{
    return BytesToHexChecked(QCryptographicHash::hash(content, QCryptographicHash::Md5));
}

class ProductUpdaterTest : public testing::Test
{
protected:
    // The mutex folder lies in the test's own folder, so that a download elsewhere on the machine
    // cannot make DownloadUpdate() refuse.
    void SetUp() override
    {
        SetMutexFolder(m_folder.filePath(u"mutexes"_s));
        SetUpdateMutexBaseName(kCode);
        const QString library = m_folder.filePath(u"user/Library"_s);
        QDir().mkpath(library);
        // Packages are later expected in user/Updates, the sibling of this library folder.
        GetSettingsStore().SetValue(100, nullptr, &library);
        // The program folder's UpdateCfg.ini points the client at the test server.
        QDir().mkpath(ProgramFolder());
        WriteConfig("[General]\nInfURL=" + m_server.Url(u"/q/product.inf"_s).toLatin1()
            + "\n[HTTP]\nConnectionType=DirectToInternet\n");
        m_updater = std::make_unique<CProductUpdater>(kCode, ProgramFolder());
        m_updater->SetWindows(&m_windows);
    }
    // The setting is global and names a folder inside m_folder, which is deleted after this, so it
    // must not outlast the test.
    void TearDown() override { SetMutexFolder({}); }

    QString ProgramFolder() const { return m_folder.filePath(u"program"_s); }
    QString UpdatesFolder() const { return m_folder.filePath(u"user/Updates"_s); }
    // Opening for writing empties the file, so each call replaces the whole configuration. Tests
    // call this after the updater exists and expect the new address to count, so the client has to
    // read the file again for a check.
    void WriteConfig(const QByteArray &text)
    {
        QFile file(QDir(ProgramFolder()).filePath(u"UpdateCfg.ini"_s));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    // Size and signature are those of Package(), whatever the server holds at packagePath; serving
    // the package is left to the test. The extra text follows [Product], so it can add keys there
    // or open a section of its own.
    void ServeManifest(
        const QByteArray &version, const QByteArray &extra = {}, const QString &packagePath = u"/q/q920.dat"_s)
    {
        m_server.ServeFile(u"/q/product.inf"_s,
            "[General]\nProductCode=" + kCode.toLatin1() + "\n[Versions]\nProduct=" + version
                + "\n[Product]\nUpdateURL=" + m_server.Url(packagePath).toLatin1()
                + "\nInfoURL=https://updates.example/info\nSignature=" + SignatureOf(Package()).toLatin1()
                + "\nSize=" + QByteArray::number(Package().size()) + '\n' + extra);
    }
    int Setting(int id) { return GetSettingsStore().GetNumber(id); }

    // Members are destroyed in reverse order: the updater goes first, while the windows it points
    // to still exist, and the folder goes last.
    QTemporaryDir m_folder;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CTestHttpServer m_server;
    CHeadlessWindows m_windows;
    std::unique_ptr<CProductUpdater> m_updater;
};

TEST_F(ProductUpdaterTest, ACheckFindsANewerVersionAndRecordsTheCheck)
{
    ServeManifest("9.2.0");
    ASSERT_TRUE(m_updater->CheckForUpdate());
    EXPECT_TRUE(m_updater->IsUpdateAvailable());
    EXPECT_EQ(m_windows.titles, QStringList{LoadResString(601)});
    // Setting 49 takes the time of the check in seconds since the epoch. Setting 50 stays 0 until
    // a check succeeds.
    EXPECT_GT(Setting(49), 0);
    EXPECT_EQ(Setting(50), 1);
    // The answer is that of acceptOffer, which is true unless a test changes it.
    ASSERT_TRUE(m_updater->OfferUpdate());
    ASSERT_EQ(m_windows.offers.size(), 1);
    EXPECT_EQ(m_windows.offers[0].availableVersion, u"9.2.0"_s);
    EXPECT_EQ(m_windows.offers[0].installedVersion, u"9.1.1"_s);
    EXPECT_EQ(m_windows.offers[0].packageSize, quint32(Package().size()));
    // No temporary manifest is left behind.
    EXPECT_TRUE(QDir::temp().entryList({u"qlx*"_s}).filter(u"product"_s).isEmpty());
}

TEST_F(ProductUpdaterTest, VersionsThatAreNotNewerOfferNothing)
{
    for (const QByteArray version : {"9.1", "9.1.1.0", "9.1.0.9"}) {
        ServeManifest(version);
        ASSERT_TRUE(m_updater->CheckForUpdate()) << version.constData();
        EXPECT_FALSE(m_updater->IsUpdateAvailable()) << version.constData();
        EXPECT_FALSE(m_updater->OfferUpdate());
    }
    EXPECT_TRUE(m_windows.offers.isEmpty());
}

TEST_F(ProductUpdaterTest, AFailedCheckChangesNoSetting)
{
    // An invalid manifest: message 588.
    m_server.ServeFile(u"/q/product.inf"_s, "<html>Sign in to the hotel network</html>");
    // Called without an argument, the check behaves like one the user asked for and reports its
    // failure.
    EXPECT_FALSE(m_updater->CheckForUpdate());
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(588));
    // A failed download: the failure dialog with the reason.
    WriteConfig("[General]\nInfURL=" + m_server.Url(u"/gone/product.inf"_s).toLatin1()
        + "\n[HTTP]\nConnectionType=DirectToInternet\n");
    // Nothing is served under /gone, so here the download itself fails, and the windows report it
    // instead of the prompt.
    EXPECT_FALSE(m_updater->CheckForUpdate());
    EXPECT_EQ(m_windows.failures.size(), 1);
    EXPECT_EQ(Setting(49), 0);
    EXPECT_EQ(Setting(50), 0);
}

// Offline, an automatic check fails without a word and counts as made, so that the next starts do not
// try again before the interval is over; a check the user asked for says why it failed. So it goes
// whatever the check fails on: no connection, a name that does not resolve, a server error, a body cut
// short, a manifest past its limit, a network's sign-in page in its place.
TEST_F(ProductUpdaterTest, AFailedAutomaticCheckIsRecordedSilently)
{
    using SResponse = CTestHttpServer::SResponse;
    m_server.Route(u"/q/busy.inf"_s, [](const auto &) {
        SResponse response;
        response.status = 503;
        response.reason = "Service Unavailable";
        return response;
    });
    m_server.Route(u"/q/cut.inf"_s, [](const auto &) {
        SResponse response;
        response.body = QByteArray(4000, 'x');
        // The connection ends after 100 of the 4000 bytes.
        response.cutAfter = 100;
        return response;
    });
    m_server.Route(u"/q/huge.inf"_s, [](const auto &) {
        SResponse response;
        // One byte past the limit is enough to be refused.
        response.body = QByteArray(CProductUpdater::MAX_MANIFEST_BYTES + 1, ';');
        return response;
    });
    m_server.ServeFile(u"/q/signin.inf"_s, "<html>Sign in to the hotel network</html>");
    // The first address uses a loopback port where no server is expected to listen, and names
    // under .invalid are reserved never to resolve, so neither case needs the network.
    const std::pair<const char *, QString> cases[] = {
        {"no connection", u"http://127.0.0.1:1/product.inf"_s},
        {"a name that does not resolve", u"http://updates.quillestra.invalid/product.inf"_s},
        {"a server error", m_server.Url(u"/q/busy.inf"_s)},
        {"a body cut short", m_server.Url(u"/q/cut.inf"_s)},
        {"a manifest past its limit", m_server.Url(u"/q/huge.inf"_s)},
        {"a sign-in page", m_server.Url(u"/q/signin.inf"_s)},
    };
    for (const auto &[label, url] : cases) {
        SCOPED_TRACE(label);
        WriteConfig("[General]\nInfURL=" + url.toLatin1() + "\n[HTTP]\nConnectionType=DirectToInternet\n");
        const int never = 0;
        // Back to 0, so that the time found after the check can only come from this case.
        // SetValue() takes the number through its second argument and text through its third.
        GetSettingsStore().SetValue(49, &never, nullptr);
        m_windows.failures.clear();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        EXPECT_FALSE(m_updater->CheckForUpdate(false));
        EXPECT_TRUE(m_windows.failures.isEmpty());
        EXPECT_TRUE(m_prompt->GetShown().isEmpty());
        EXPECT_GE(Setting(49), before);
        EXPECT_EQ(Setting(50), 0); // no check has succeeded yet

        // The check that follows also fails, but it was asked for by the user and must leave the
        // recorded time alone.
        const int recorded = Setting(49);
        EXPECT_FALSE(m_updater->CheckForUpdate(true));
        // The sum is used because the way differs by case: the sign-in page arrives as a good
        // download and is refused as a manifest, through the prompt, while a failed download goes
        // to the windows. Exactly one message may appear.
        EXPECT_EQ(m_windows.failures.size() + m_prompt->GetShown().size(), 1);
        EXPECT_EQ(Setting(49), recorded);
        // The prompt keeps its messages across cases, and the next case expects none after its
        // silent check.
        m_prompt->ClearShown();
    }
}

TEST_F(ProductUpdaterTest, ThePagesOfTheManifestOpenOnlyWhenTheyAreWebPages)
{
    // One page at most opens per check. Without an update, NoUpdateURL is preferred to AlwaysURL;
    // in the last case both are set but neither is a web address, so nothing opens.
    struct SCase
    {
        const char *name;
        QByteArray version;
        QByteArray popups;
        QStringList opened;
    };
    const SCase cases[] = {
        {"no update: the no-update page",
            "9.1.1",
            "[Popups]\nAlwaysURL=https://u.example/always\nNoUpdateURL=https://u.example/none\n",
            {u"https://u.example/none"_s}},
        {"an update: the page for every check",
            "9.2",
            "[Popups]\nAlwaysURL=https://u.example/always\nNoUpdateURL=https://u.example/none\n",
            {u"https://u.example/always"_s}},
        {"a program is never started", "9.2", "[Popups]\nAlwaysURL=/usr/bin/xterm\n", {}},
        {"nor a local file or script",
            "9.1.1",
            "[Popups]\nNoUpdateURL=file:///home/user/.bashrc\nAlwaysURL=javascript:alert(1)\n",
            {}},
    };
    for (const SCase &c : cases) {
        // A new opener for each case starts with an empty list.
        CScopedRecordingShellOpener opener;
        ServeManifest(c.version, c.popups);
        ASSERT_TRUE(m_updater->CheckForUpdate()) << c.name;
        // Handles events the check may have posted, so that a page opened from the event loop is
        // recorded before the comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(opener->GetOpened(), c.opened) << c.name;
    }
}

TEST(ProductUpdaterNames, APackageNameNeverBecomesAPath)
{
    // The last part of the path is judged after percent decoding: %2F turns into a slash, %5C into
    // a backslash and %0A into a line break, and all three rule the name out, as does a leading
    // dot. The query is cut off and a space is kept. An empty result means that the address offers
    // no usable name.
    const std::pair<QString, QString> cases[] = {
        {u"https://u.example/p/q920.dat"_s, u"q920.dat"_s},
        {u"https://u.example/p/q%20920.dat?x=1"_s, u"q 920.dat"_s},
        {u"https://u.example/p/"_s, QString()},
        {u"https://u.example/p/..%2F..%2F.bashrc"_s, QString()},
        {u"https://u.example/p/..%5C..%5Cevil.dat"_s, QString()},
        {u"https://u.example/p/.."_s, QString()},
        {u"https://u.example/p/%2E%2E"_s, QString()},
        {u"https://u.example/p/a%0Ab.dat"_s, QString()},
        {u"https://u.example/p/.hidden.dat"_s, QString()},
    };
    for (const auto &[url, name] : cases)
        EXPECT_EQ(CProductUpdater::PackageFileName(url), name) << url.toStdString();
}

TEST(ProductUpdaterNames, SignaturesAreTheDigestWithItsCheckByte)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"p.dat"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Package());
    file.close();
    const QString good = SignatureOf(Package());
    EXPECT_TRUE(CProductUpdater::VerifySignature(path, good));
    EXPECT_FALSE(CProductUpdater::VerifySignature(path, SignatureOf("other")));
    EXPECT_FALSE(CProductUpdater::VerifySignature(path, good.left(32) + u"00"_s)); // wrong check byte
    EXPECT_FALSE(CProductUpdater::VerifySignature(path, QString()));
    // A file that cannot be read counts as not matching.
    EXPECT_FALSE(CProductUpdater::VerifySignature(folder.filePath(u"missing.dat"_s), good));
}

// The file name comes from the manifest's UpdateURL, and the package keeps it in the updates
// folder. The second download must find that same file.
TEST_F(ProductUpdaterTest, ThePackageIsDownloadedIntoTheUpdatesFolder)
{
    ServeManifest("9.2.0");
    m_server.ServeFile(u"/q/q920.dat"_s, Package());
    ASSERT_TRUE(m_updater->CheckForUpdate());
    ASSERT_TRUE(m_updater->DownloadUpdate());
    EXPECT_EQ(m_updater->GetPackagePath(), QDir(UpdatesFolder()).filePath(u"q920.dat"_s));
    QFile package(m_updater->GetPackagePath());
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_EQ(package.readAll(), Package());
    EXPECT_EQ(m_windows.titles.last(), LoadResString(593));
    EXPECT_FALSE(m_updater->IsPackageGivenByHand());

    // Whole and with the right digest: used as it is, without a request.
    const int requests = m_server.CountRequests(u"/q/q920.dat"_s);
    // The count is compared with the one taken after the first download, which needed a request of
    // its own.
    ASSERT_TRUE(m_updater->DownloadUpdate());
    EXPECT_EQ(m_server.CountRequests(u"/q/q920.dat"_s), requests);
    EXPECT_EQ(m_prompt->GetShown().last().text, LoadResString(600));
}

// A part is continued only when it is known to be the start of the package announced now: the record
// that a download broken off leaves beside it names this package. Anything else is fetched again from
// its start, and no record stays once the package is whole.
TEST_F(ProductUpdaterTest, OnlyAPartOfThisPackageIsContinued)
{
    ServeManifest("9.2.0");
    m_server.ServeFile(u"/q/q920.dat"_s, Package());
    ASSERT_TRUE(m_updater->CheckForUpdate());
    QDir().mkpath(UpdatesFolder());
    const QString path = QDir(UpdatesFolder()).filePath(u"q920.dat"_s);
    // These three values must equal what ServeManifest() announced, or even the first case would
    // be fetched from its start.
    const SPackageIdentity self{m_server.Url(u"/q/q920.dat"_s), quint64(Package().size()), SignatureOf(Package())};
    SPackageIdentity older = self;
    older.signature = SignatureOf("an older package");
    older.size = 1000;
    struct SCase
    {
        const char *label;
        QByteArray held;
        std::optional<SPackageIdentity> record;
        QByteArray range;
    };
    // In the first case 12000 of 30000 bytes are held, so the request asks for the rest from
    // offset 12000. In the others the Range header must be absent, which compares equal to an
    // empty array. The last one has the full size and a matching record, yet its digest is wrong,
    // so it is neither used nor continued.
    const SCase cases[] = {
        {"broken off", Package().left(12000), self, "bytes=12000-"},
        {"another package's leftover", QByteArray(1000, 'o'), std::nullopt, {}},
        {"recorded for another package", Package().left(12000), older, {}},
        {"the right size, a wrong digest", QByteArray(Package().size(), 'x'), self, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.held);
        file.close();
        // A case without a record really starts without one, because the previous case ended by
        // checking that only the package was left.
        if (c.record)
            ASSERT_TRUE(RememberPartialPackage(path, *c.record));
        ASSERT_TRUE(m_updater->DownloadUpdate());
        EXPECT_EQ(m_server.Requests().last().Header("Range"), c.range);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Package());
        // Hidden files are listed too, so that a leftover record is noticed even under a hidden
        // name.
        EXPECT_EQ(QDir(UpdatesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"q920.dat"_s});
    }
}

// The manifest announces the package's size: a server that sends more is stopped there, before any
// check of what came, and nothing of it is kept.
TEST_F(ProductUpdaterTest, ADownloadLongerThanAnnouncedIsRefused)
{
    ServeManifest("9.2.0");
    // The server sends 30000 + 2097152 bytes where 30000 are announced.
    m_server.ServeFile(u"/q/q920.dat"_s, Package() + QByteArray(2 << 20, 'x'));
    ASSERT_TRUE(m_updater->CheckForUpdate());
    EXPECT_FALSE(m_updater->DownloadUpdate());
    ASSERT_EQ(m_windows.failures.size(), 1);
    // The message has to name the announced size, 30000, which sets this failure apart from an
    // ordinary broken download.
    EXPECT_TRUE(m_windows.failures[0].contains(QString::number(Package().size())))
        << m_windows.failures[0].toStdString();
    EXPECT_FALSE(QFile::exists(m_updater->GetPackagePath()));
}

TEST_F(ProductUpdaterTest, AnAddressWithoutAPlainFileNameGetsAPrivateTemporaryFile)
{
    // Decoded, the last part is ../../program/quillestra. Taken from user/Updates, that would lead
    // to quillestra in the program folder, the file checked for below.
    ServeManifest("9.2.0", {}, u"/q/..%2F..%2Fprogram%2Fquillestra"_s);
    m_server.ServeFile(u"/q/..%2F..%2Fprogram%2Fquillestra"_s, Package());
    ASSERT_TRUE(m_updater->CheckForUpdate());
    // The result is not looked at; this test is about where the package is put.
    m_updater->DownloadUpdate();
    const QFileInfo package(m_updater->GetPackagePath());
    // In the updates folder, where the updaters find it whatever temporary folder each side has.
    EXPECT_EQ(package.absolutePath(), QFileInfo(m_updater->GetUpdatesFolder()).absoluteFilePath());
    EXPECT_TRUE(package.fileName().startsWith(u"qlx"_s));
    EXPECT_FALSE(QFile::exists(QDir(ProgramFolder()).filePath(u"quillestra"_s)));
    QFile::remove(m_updater->GetPackagePath());
}

TEST_F(ProductUpdaterTest, ASecondDownloadIsRefusedAndAFailedOneRemoved)
{
    ServeManifest("9.2.0");
    ASSERT_TRUE(m_updater->CheckForUpdate());
    {
        // Holds the download mutex as a second running client would. It is released at the end of
        // this block, so the next attempt gets past the refusal and reaches the server.
        const auto other = CreateOpenMutex(false, GetUpdateMutexNames().GetName(UpdateMutexKind::Download));
        EXPECT_FALSE(m_updater->DownloadUpdate());
        EXPECT_EQ(m_prompt->GetShown().last().text, LoadResString(587));
    }
    // The package is missing on the server: the failure is shown and nothing stays.
    EXPECT_FALSE(m_updater->DownloadUpdate());
    // One failure only: the refused attempt went through the prompt and did not open the failure
    // window.
    EXPECT_EQ(m_windows.failures.size(), 1);
    EXPECT_FALSE(QFile::exists(m_updater->GetPackagePath()));
    // A failed download must also give up the mutex, or later downloads would be refused.
    EXPECT_FALSE(IsMutexPresent(GetUpdateMutexNames().GetName(UpdateMutexKind::Download)));
}

} // namespace
