#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

#include "platform/http/HttpDownload.h"
#include "platform/http/HttpErrors.h"
#include "tests/platform/http/TestHttpServer.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Content(int size)
{
    QByteArray content;
    for (int k = 0; k < size; ++k)
        content.append(char('a' + (k * 7 + k / 26) % 26));
    return content;
}

QByteArray Basic(const QString &user, const QString &password)
{
    return "Basic " + (user + u':' + password).toUtf8().toBase64();
}

// A route that wants Basic credentials: 401 from a server, 407 from a proxy.
CTestHttpServer::Handler Guarded(bool proxy, const QByteArray &expected, const QByteArray &content)
{
    return [=](const CTestHttpServer::SRequest &request) {
        CTestHttpServer::SResponse response;
        if (request.Header(proxy ? "Proxy-Authorization" : "Authorization") == expected) {
            response.body = content;
            return response;
        }
        response.status = proxy ? 407 : 401;
        response.reason = proxy ? "Proxy Authentication Required" : "Unauthorized";
        response.headers.append(qMakePair(
            QByteArray(proxy ? "Proxy-Authenticate" : "WWW-Authenticate"), QByteArray("Basic realm=\"updates\"")));
        response.body = "who are you?";
        return response;
    };
}

class CScriptedCredentials final : public IHttpCredentialPrompt
{
public:
    bool Ask(HttpAuthKind kind, const QString &, const QString &realm, SHttpCredentials &credentials) override
    {
        asked.append({kind, realm});
        if (answers.isEmpty())
            return false;
        credentials = answers.takeFirst();
        return true;
    }
    QList<SHttpCredentials> answers;
    QList<QPair<HttpAuthKind, QString>> asked;
};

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

class HttpDownloadTest : public testing::Test
{
protected:
    SHttpDownloadRequest Request(const QString &path)
    {
        SHttpDownloadRequest request;
        request.sourceUrl = m_server.Url(path);
        request.targetFile = Target();
        request.connection = HttpConnectionType::Direct;
        return request;
    }
    QString Target() const { return m_folder.filePath(u"target.bin"_s); }
    QByteArray TargetContent() const
    {
        QFile file(Target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the download to its end.
    static void Run(CHttpDownload &download)
    {
        download.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return download.IsFinished(); }, 20000));
    }

    QTemporaryDir m_folder;
    CTestHttpServer m_server;
};

TEST_F(HttpDownloadTest, StoresTheWholeBodyWithProgressAndSteps)
{
    const QByteArray content = Content(300000);
    m_server.ServeFile(u"/files/product.inf"_s, content, 65536, 5);
    CHttpDownload download(Request(u"/files/product.inf"_s));
    QList<HttpStep> steps;
    QList<qint64> received;
    QObject::connect(&download, &CHttpDownload::StepChanged, [&](HttpStep step, const QString &) { steps << step; });
    QObject::connect(&download, &CHttpDownload::ProgressChanged, [&](qint64 bytes, qint64 total) {
        received << bytes;
        EXPECT_EQ(total, content.size());
    });
    Run(download);
    EXPECT_TRUE(download.Succeeded()) << download.GetErrorDescription().toStdString();
    EXPECT_EQ(TargetContent(), content);
    EXPECT_EQ(download.GetDisplayFileName(), u"product.inf"_s);
    EXPECT_GT(received.size(), 2);
    EXPECT_EQ(received.last(), content.size());
    EXPECT_EQ(steps.first(), HttpStep::Connecting);
    EXPECT_TRUE(steps.contains(HttpStep::Connected));
    EXPECT_EQ(steps.last(), HttpStep::Retrieving);
}

TEST_F(HttpDownloadTest, ResumesAPartialFileByByteRange)
{
    const QByteArray content = Content(50000);
    m_server.ServeFile(u"/package.dat"_s, content);
    struct SCase
    {
        const char *name;
        QByteArray held; // what the target holds before
        QByteArray range; // the range asked
    };
    const SCase cases[] = {
        {"start of the body", content.left(20000), "bytes=20000-"},
        {"more than the body", content + "tail", "bytes=50004-"}, // 416: fetched again whole
        {"empty file", {}, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(Target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.held);
        file.close();
        const qsizetype before = m_server.Requests().size();
        SHttpDownloadRequest request = Request(u"/package.dat"_s);
        request.resume = true;
        CHttpDownload download(request);
        Run(download);
        EXPECT_TRUE(download.Succeeded()) << download.GetErrorDescription().toStdString();
        EXPECT_EQ(TargetContent(), content);
        EXPECT_EQ(m_server.Requests().at(before).Header("Range"), c.range);
    }
}

TEST_F(HttpDownloadTest, AServerThatIgnoresTheRangeHasTheFileWrittenFromItsStart)
{
    const QByteArray content = Content(4000);
    m_server.Route(u"/package.dat"_s, [content](const CTestHttpServer::SRequest &) {
        CTestHttpServer::SResponse response;
        response.body = content;
        return response;
    });
    QFile file(Target());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stale start of another version");
    file.close();
    SHttpDownloadRequest request = Request(u"/package.dat"_s);
    request.resume = true;
    CHttpDownload download(request);
    Run(download);
    EXPECT_TRUE(download.Succeeded());
    EXPECT_EQ(TargetContent(), content);
}

TEST_F(HttpDownloadTest, FollowsRedirects)
{
    const QByteArray content = Content(1000);
    m_server.ServeFile(u"/new/product.inf"_s, content);
    m_server.Route(u"/old/product.inf"_s, [this](const CTestHttpServer::SRequest &) {
        CTestHttpServer::SResponse response;
        response.status = 302;
        response.reason = "Found";
        response.headers.append({"Location", m_server.Url(u"/new/product.inf"_s).toLatin1()});
        return response;
    });
    CHttpDownload download(Request(u"/old/product.inf"_s));
    QStringList redirects;
    QObject::connect(&download, &CHttpDownload::StepChanged, [&](HttpStep step, const QString &info) {
        if (step == HttpStep::Redirecting)
            redirects << info;
    });
    Run(download);
    EXPECT_TRUE(download.Succeeded());
    EXPECT_EQ(TargetContent(), content);
    EXPECT_EQ(redirects, QStringList{m_server.Url(u"/new/product.inf"_s)});
}

TEST_F(HttpDownloadTest, A401IsAnsweredWithTheConfiguredOrAskedCredentials)
{
    const QByteArray content = Content(2000);
    m_server.Route(u"/private.inf"_s, Guarded(false, Basic(u"alice"_s, u"s3cret"_s), content));
    struct SCase
    {
        const char *name;
        SHttpCredentials configured;
        QList<SHttpCredentials> answers;
        int asked;
    };
    const SCase cases[] = {
        {"configured", {u"alice"_s, u"s3cret"_s}, {}, 0},
        {"asked", {}, {{u"alice"_s, u"s3cret"_s}}, 1},
        {"configured wrong, then asked", {u"alice"_s, u"old"_s}, {{u"alice"_s, u"s3cret"_s}}, 1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        SHttpDownloadRequest request = Request(u"/private.inf"_s);
        request.server = c.configured;
        CScriptedCredentials prompt;
        prompt.answers = c.answers;
        CHttpDownload download(request);
        download.SetCredentialPrompt(&prompt);
        Run(download);
        EXPECT_TRUE(download.Succeeded()) << download.GetErrorDescription().toStdString();
        EXPECT_EQ(TargetContent(), content);
        EXPECT_EQ(prompt.asked.size(), c.asked);
        if (!prompt.asked.isEmpty()) {
            EXPECT_EQ(prompt.asked.first(), qMakePair(HttpAuthKind::Server, u"updates"_s));
        }
    }
}

TEST_F(HttpDownloadTest, RefusedCredentialsStopAfterThreeAttemptsWithError7)
{
    // The test server acts as the proxy: it sees the absolute address of every request.
    m_server.Route(u"/product.inf"_s, Guarded(true, Basic(u"proxy"_s, u"right"_s), "body"));
    SHttpDownloadRequest request = Request({});
    request.sourceUrl = u"http://updates.example.invalid/product.inf"_s;
    request.connection = HttpConnectionType::NamedProxy;
    request.proxyServer = u"127.0.0.1:%1"_s.arg(m_server.Port());
    request.proxy = {u"proxy"_s, u"wrong-1"_s};
    CScriptedCredentials prompt;
    for (int k = 2; k <= 10; ++k)
        prompt.answers.append({u"proxy"_s, u"wrong-%1"_s.arg(k)});
    CHttpDownload download(request);
    download.SetCredentialPrompt(&prompt);
    CLogCapture log;
    Run(download);

    EXPECT_FALSE(download.Succeeded());
    EXPECT_EQ(download.GetErrorCode(), HttpErrors::STATUS);
    EXPECT_EQ(download.GetErrorDetail(), 407);
    int withCredentials = 0;
    for (const CTestHttpServer::SRequest &sent : m_server.Requests())
        withCredentials += sent.Header("Proxy-Authorization").isEmpty() ? 0 : 1;
    EXPECT_EQ(withCredentials, 3);
    EXPECT_EQ(prompt.asked.size(), 2);
    EXPECT_FALSE(QFile::exists(Target()));
    // No password is shown or logged.
    EXPECT_FALSE(download.GetErrorDescription().contains(u"wrong-"_s));
    for (const QString &message : CLogCapture::messages)
        EXPECT_FALSE(message.contains(u"wrong-"_s)) << message.toStdString();
}

TEST_F(HttpDownloadTest, FailuresAreReportedAndLeaveNoFile)
{
    const QByteArray content = Content(100000);
    m_server.Route(u"/cut.dat"_s, [content](const CTestHttpServer::SRequest &) {
        CTestHttpServer::SResponse response;
        response.body = content;
        response.pieceSize = 8192;
        response.pieceDelayMs = 2;
        response.cutAfter = 30000;
        return response;
    });
    struct SCase
    {
        const char *name;
        QString url;
        int code;
        int detail; // -1: any
    };
    const SCase cases[] = {
        {"cut connection", m_server.Url(u"/cut.dat"_s), HttpErrors::TRANSFER, -1},
        {"not found", m_server.Url(u"/missing.inf"_s), HttpErrors::STATUS, 404},
        {"no server", u"http://127.0.0.1:1/product.inf"_s, HttpErrors::CONNECT, -1},
        {"another scheme", u"ftp://127.0.0.1/product.inf"_s, HttpErrors::BAD_URL, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        SHttpDownloadRequest request = Request({});
        request.sourceUrl = c.url;
        CHttpDownload download(request);
        Run(download);
        EXPECT_FALSE(download.Succeeded());
        EXPECT_FALSE(download.WasCancelled());
        EXPECT_EQ(download.GetErrorCode(), c.code);
        if (c.detail >= 0) {
            EXPECT_EQ(download.GetErrorDetail(), c.detail);
        }
        EXPECT_FALSE(download.GetErrorDescription().isEmpty());
        EXPECT_FALSE(QFile::exists(Target()));
    }
}

// A body longer than the caller allows is stopped and not kept, whether the server says so beforehand
// or sends an endless body without a length.
TEST_F(HttpDownloadTest, ABodyPastTheLimitIsStoppedAndNotKept)
{
    m_server.ServeFile(u"/announced.dat"_s, Content(30000));
    QTcpServer endless;
    ASSERT_TRUE(endless.listen(QHostAddress::LocalHost));
    qint64 sent = 0;
    QObject::connect(&endless, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = endless.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray piece(65536, 'z');
        // Writes more whenever the last piece went, until the client goes.
        const auto more = [socket, piece, &sent] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0 && sent < (1 << 30)) {
                socket->write(piece);
                sent += piece.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        more();
    });
    const QString endlessUrl = u"http://127.0.0.1:%1/endless.dat"_s.arg(endless.serverPort());
    for (const QString &url : {m_server.Url(u"/announced.dat"_s), endlessUrl}) {
        SCOPED_TRACE(url.toStdString());
        SHttpDownloadRequest request = Request({});
        request.sourceUrl = url;
        request.maxBytes = 1000;
        CHttpDownload download(request);
        Run(download);
        EXPECT_FALSE(download.Succeeded());
        EXPECT_EQ(download.GetErrorCode(), HttpErrors::TRANSFER);
        EXPECT_TRUE(download.GetErrorDescription().contains(u"1000"_s)) << download.GetErrorDescription().toStdString();
        EXPECT_LE(download.GetBytesReceived(), 1000);
        EXPECT_FALSE(QFile::exists(Target()));
    }
    EXPECT_LT(sent, 64 << 20);
}

// Whether written into the address or configured, a password appears neither in the description the
// user is shown nor in the log.
TEST_F(HttpDownloadTest, PasswordsAreNeitherShownNorLogged)
{
    m_server.Route(u"/private.inf"_s, Guarded(false, Basic(u"alice"_s, u"right"_s), "body"));
    const QString port = QString::number(m_server.Port());
    const struct
    {
        const char *name;
        QString url;
        int code;
    } cases[] = {
        {"in the address", u"http://alice:url-secret@127.0.0.1:%1/missing.inf"_s.arg(port), HttpErrors::STATUS},
        {"configured and refused", u"http://127.0.0.1:%1/private.inf"_s.arg(port), HttpErrors::STATUS},
        {"in an address of another scheme", u"ftp://alice:url-secret@127.0.0.1/product.inf"_s, HttpErrors::BAD_URL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SHttpDownloadRequest request = Request({});
        request.sourceUrl = c.url;
        request.server = {u"alice"_s, u"server-secret"_s};
        request.proxy = {u"bob"_s, u"proxy-secret"_s};
        request.promptForServer = false;
        CLogCapture::messages.clear();
        CLogCapture log;
        CHttpDownload download(request);
        Run(download);
        EXPECT_EQ(download.GetErrorCode(), c.code);
        EXPECT_FALSE(download.GetErrorDescription().isEmpty());
        EXPECT_FALSE(download.GetErrorDescription().contains(u"secret"_s))
            << download.GetErrorDescription().toStdString();
        EXPECT_FALSE(CLogCapture::messages.isEmpty());
        for (const QString &message : CLogCapture::messages)
            EXPECT_FALSE(message.contains(u"secret"_s)) << message.toStdString();
    }
}

TEST_F(HttpDownloadTest, ATargetThatCannotBeWrittenFailsBeforeAnyRequest)
{
    SHttpDownloadRequest request = Request(u"/product.inf"_s);
    request.targetFile = m_folder.filePath(u"no/such/folder/product.inf"_s);
    CHttpDownload download(request);
    Run(download);
    EXPECT_EQ(download.GetErrorCode(), HttpErrors::OPEN_TARGET);
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(HttpDownloadTest, CancelFromAnotherThreadStopsTheTransferAndLeavesNoFile)
{
    m_server.ServeFile(u"/slow.dat"_s, Content(200000), 1000, 20);
    CHttpDownload download(Request(u"/slow.dat"_s));
    std::thread canceller;
    QObject::connect(&download, &CHttpDownload::ProgressChanged, [&](qint64 bytes, qint64) {
        if (bytes > 0 && !canceller.joinable())
            canceller = std::thread([&download] { download.Cancel(); });
    });
    Run(download);
    canceller.join();
    EXPECT_TRUE(download.WasCancelled());
    EXPECT_EQ(download.GetErrorCode(), 0);
    EXPECT_LT(download.GetBytesReceived(), 200000);
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST(HttpSourceUrl, SchemesAndBareAddresses)
{
    const std::pair<QString, QString> cases[] = {
        {u"https://updates.example.com/p/product.inf"_s, u"https://updates.example.com/p/product.inf"_s},
        {u"HTTP://updates.example.com/x"_s, u"http://updates.example.com/x"_s},
        {u"updates.example.com/p/product.inf"_s, u"http://updates.example.com/p/product.inf"_s},
        {u"updates.example.com:8080/x"_s, u"http://updates.example.com:8080/x"_s},
        {u"file:///etc/passwd"_s, QString()},
        {u"javascript:alert(1)"_s, QString()},
        {u""_s, QString()},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(CHttpDownload::ParseSourceUrl(text).toString(), expected) << text.toStdString();
}

} // namespace
