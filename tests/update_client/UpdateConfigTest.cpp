#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "update/UpdateConfig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every message logged while it lives, passed on to the handler before it.
class CLogCapture
{
public:
    CLogCapture() { s_previous = qInstallMessageHandler(&Handler); }
    ~CLogCapture() { qInstallMessageHandler(s_previous); }
    static inline QStringList messages;

private:
    static void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        messages.append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

SUpdateConfig Defaults()
{
    return DefaultUpdateConfig(u"quillestra"_s, u"9.0"_s, u"full"_s);
}

QString WriteConfig(const QTemporaryDir &folder, const QByteArray &text)
{
    const QString path = folder.filePath(u"UpdateCfg.ini"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

TEST(UpdateConfig, TheBuiltInAddressesUseHttps)
{
    const SUpdateConfig config = Defaults();
    EXPECT_EQ(config.manifestUrl, u"https://updates.tarrowmere.com/productupdates/quillestra/9.0/full/product.inf"_s);
    EXPECT_EQ(config.manualUrl, u"https://updates.tarrowmere.com/productupdates/quillestra/9.0/full/index.html"_s);
    EXPECT_EQ(
        config.releaseNotesUrl, u"https://updates.tarrowmere.com/productupdates/quillestra/9.0/full/releasenotes.html"_s);
    EXPECT_EQ(config.connection, HttpConnectionType::SystemSettings);
    EXPECT_TRUE(config.promptForProxy);
    EXPECT_TRUE(config.promptForServer);
}

TEST(UpdateConfig, AMissingFileKeepsTheDefaults)
{
    SUpdateConfig config = Defaults();
    ReadUpdateConfig(u"/no/such/folder/UpdateCfg.ini"_s, config);
    EXPECT_EQ(config.manifestUrl, Defaults().manifestUrl);
}

TEST(UpdateConfig, AnAdministratorsPlainHttpServerIsHonouredAndNoted)
{
    QTemporaryDir folder;
    const QString path = WriteConfig(folder,
        "[General]\r\nInfURL=http://updates.intranet.example/q/product.inf\r\nAllowRestrictedUsers=1\r\n"
        "[HTTP]\r\nConnectionType=useproxy\r\nProxyServer=proxy.intranet.example:3128\r\n"
        "PromptForProxyDetails=0\r\nPromptForHTTPDetails=yes\r\n");
    SUpdateConfig config = Defaults();
    CLogCapture log;
    ReadUpdateConfig(path, config);
    EXPECT_EQ(config.manifestUrl, u"http://updates.intranet.example/q/product.inf"_s);
    EXPECT_EQ(config.manualUrl, Defaults().manualUrl);
    EXPECT_TRUE(config.allowRestrictedUsers);
    EXPECT_EQ(config.connection, HttpConnectionType::NamedProxy);
    EXPECT_EQ(config.proxyServer, u"proxy.intranet.example:3128"_s);
    EXPECT_FALSE(config.promptForProxy);
    EXPECT_FALSE(config.promptForServer); // only "1" turns a flag on
    EXPECT_TRUE(CLogCapture::messages.filter(u"plain http"_s).join(u' ').contains(u"InfURL"_s));
}

TEST(UpdateConfig, ConnectionTypes)
{
    const std::pair<QByteArray, HttpConnectionType> cases[] = {
        {"UsePreConfig", HttpConnectionType::SystemSettings},
        {"DIRECTTOINTERNET", HttpConnectionType::Direct},
        {"UseProxy", HttpConnectionType::NamedProxy},
        {"Carrier pigeon", HttpConnectionType::Direct}, // other text keeps what was there
    };
    for (const auto &[text, expected] : cases) {
        QTemporaryDir folder;
        SUpdateConfig config = Defaults();
        config.connection = HttpConnectionType::Direct;
        ReadUpdateConfig(WriteConfig(folder, "[HTTP]\nConnectionType=" + text + "\n"), config);
        EXPECT_EQ(config.connection, expected) << text.constData();
    }
}

TEST(UpdateConfig, PasswordsAreReadButNeverLogged)
{
    QTemporaryDir folder;
    const QString path = WriteConfig(folder,
        "[General]\nInfURL=http://alice:url-secret@updates.intranet.example/product.inf\n"
        "[HTTP]\nUsername=alice\nPassword=server-secret\nProxyUsername=bob\nProxyPassword=proxy-secret\n");
    SUpdateConfig config = Defaults();
    CLogCapture log;
    ReadUpdateConfig(path, config);
    EXPECT_EQ(config.server.user, u"alice"_s);
    EXPECT_EQ(config.server.password, u"server-secret"_s);
    EXPECT_EQ(config.proxy.user, u"bob"_s);
    EXPECT_EQ(config.proxy.password, u"proxy-secret"_s);
    EXPECT_FALSE(CLogCapture::messages.isEmpty());
    for (const QString &message : CLogCapture::messages)
        EXPECT_FALSE(message.contains(u"secret"_s)) << message.toStdString();

    const SHttpDownloadRequest request = MakeDownloadRequest(config, config.manifestUrl, u"/tmp/x"_s);
    EXPECT_EQ(request.server.password, u"server-secret"_s);
    EXPECT_EQ(request.proxy.user, u"bob"_s);
}

} // namespace
