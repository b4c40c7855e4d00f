/*
 * Fetches one http or https address into a local file, continuing a partly stored file when asked
 * and when the server agrees. Start parses the address, opens the target and sends a GET; the
 * reply's signals then drive the rest, with headers deciding whether the body is accepted, chunks
 * being appended to the file and the end of the reply being sorted into success, cancel or error.
 * Fail only records the first error, and Finish closes the file and reports the result once. The
 * resume offset ties the steps together: the Range header, the file position and the received
 * count must agree on it.
 */
#include "platform/http/HttpDownload.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include "platform/http/HttpErrors.h"
#include "platform/http/Logging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The limit is given to Qt, which follows the redirects itself; going past it ends the reply with
// an error.
constexpr int MAX_REDIRECTS = 10;
// Fail cuts an error description to this many characters.
constexpr int MAX_DESCRIPTION = 258;
// A server that sends nothing for this long is given up; the user may cancel sooner.
constexpr int TRANSFER_TIMEOUT_MS = 60000;

// The desktop's settings, asked per request: the proxy may differ by scheme and host.
class CSystemProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return QNetworkProxyFactory::systemProxyForQuery(query);
    }
};

bool IsHttpScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

// Only these answers are written to the target: 200 carries a whole body and 206 a part of one.
// Another success such as 204 ends as a STATUS error, although Qt reports no network error for it.
bool IsStoredStatus(int status)
{
    return status == 200 || status == 206;
}

// The first byte and the whole length a "Content-Range: bytes first-last/length" names; -1 when absent.
std::pair<qint64, qint64> ParseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(u"^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"_s);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return {-1, -1};
    const qint64 length = match.captured(3) == u"*"_s ? -1 : match.captured(3).toLongLong();
    return {match.captured(1).toLongLong(), length};
}

// Used when the reply ended without an HTTP status. Failures to find or reach the host or proxy
// become CONNECT, and the rest become REQUEST; the caller keeps the Qt error number as the detail.
int ConnectionErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownProxyError:
        return HttpErrors::CONNECT;
    default:
        return HttpErrors::REQUEST;
    }
}

} // namespace

CHttpDownload::CHttpDownload(SHttpDownloadRequest request, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
{
}

CHttpDownload::~CHttpDownload()
{
    // The disconnect must come first: abort emits finished at once, which would otherwise run
    // OnReplyFinished, and through it Finish and its signal, on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

// Text without "://" is taken as http. An empty QUrl stands for text that is blank, malformed, of
// another scheme or without a host, and Start turns it into BAD_URL.
QUrl CHttpDownload::ParseSourceUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // "host:port/path" reads as a scheme of its own: only text with "://" names its scheme.
    const QUrl url(trimmed.contains(u"://"_s) ? trimmed : u"http://"_s + trimmed, QUrl::StrictMode);
    if (!url.isValid() || !IsHttpScheme(url) || url.host().isEmpty())
        return {};
    return url;
}

// The part of the path after the last slash, so "/files/a.zip" gives "a.zip". A path that ends in
// a slash, such as "/files/", has no such part and is returned whole. It reads m_url, which Start
// sets.
QString CHttpDownload::GetDisplayFileName() const
{
    const QString path = m_url.path();
    qsizetype cut = path.lastIndexOf(u'/');
    if (cut < 0)
        cut = path.lastIndexOf(u'\\');
    const QString name = cut < 0 ? QString() : path.mid(cut + 1);
    return name.isEmpty() || path.size() < 2 ? path : name;
}

void CHttpDownload::Start()
{
    // An object runs one download: a second Start does nothing, as the error, cancel and finished
    // states are not reset.
    if (m_started)
        return;
    m_started = true;
    m_url = ParseSourceUrl(m_request.sourceUrl);
    if (m_url.isEmpty())
        Fail(HttpErrors::BAD_URL,
            0,
            Redacted(tr("The address is not an http or https address: %1").arg(m_request.sourceUrl)));
    else if (OpenTarget()) {
        // The manager is made only after the address and the target have proved usable. It takes
        // ownership of the proxy factory set below, so nothing here deletes that.
        m_manager = std::make_unique<QNetworkAccessManager>();
        if (m_request.connection == HttpConnectionType::SystemSettings)
            m_manager->setProxyFactory(new CSystemProxyFactory);
        else
            m_manager->setProxy(MakeProxy());
        connect(m_manager.get(),
            &QNetworkAccessManager::authenticationRequired,
            this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                OnAuthentication(HttpAuthKind::Server, reply->url().host(), authenticator);
            });
        connect(m_manager.get(),
            &QNetworkAccessManager::proxyAuthenticationRequired,
            this,
            [this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
                OnAuthentication(HttpAuthKind::Proxy, proxy.hostName(), authenticator);
            });
        SendRequest();
        return;
    }
    // Reported from the event loop, as every other end, so that a caller connects after Start.
    QMetaObject::invokeMethod(this, &CHttpDownload::Finish, Qt::QueuedConnection);
}

void CHttpDownload::Cancel()
{
    // The flag is set at once and seen by the next chunk, password request or end of reply. The
    // abort is queued because a QNetworkReply may be touched only in its own thread, while this
    // call may come from another one; by the time it runs, the reply may already be gone.
    m_cancel.store(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_reply)
                m_reply->abort();
        },
        Qt::QueuedConnection);
}

bool CHttpDownload::OpenTarget()
{
    m_file = std::make_unique<QFile>(m_request.targetFile);
    // ReadWrite keeps the existing content, which a resume needs; WriteOnly alone would truncate
    // it.
    if (!m_file->open(QIODevice::ReadWrite)) {
        Fail(HttpErrors::OPEN_TARGET, int(m_file->error()), m_file->errorString());
        // Without the file object Finish has nothing to remove, so a file that could not be opened
        // stays as it was.
        m_file.reset();
        return false;
    }
    // The size of the existing file is the offset of the first missing byte: with 500 bytes
    // stored, bytes 0 to 499 are there and writing goes on at 500. An empty or new file makes this
    // an ordinary download from 0.
    m_resumeFrom = m_request.resume ? m_file->size() : 0;
    if (m_resumeFrom == 0 && !m_file->resize(0)) {
        Fail(HttpErrors::TRUNCATE_TARGET, int(m_file->error()), m_file->errorString());
        return false;
    }
    m_file->seek(m_resumeFrom);
    return true;
}

QNetworkProxy CHttpDownload::MakeProxy() const
{
    // NoProxy is set explicitly, so a direct connection does not fall back on an application-wide
    // proxy.
    if (m_request.connection != HttpConnectionType::NamedProxy)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QString server = m_request.proxyServer.trimmed();
    if (!server.contains(u"://"_s))
        server.prepend(u"http://"_s);
    const QUrl url(server);
    return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port(80)));
}

// May run a second time for one download, when the server's answer does not fit the stored part.
// Both callers set m_resumeFrom to 0 first, so the repeat carries no Range header and cannot lead
// to a further repeat.
void CHttpDownload::SendRequest()
{
    QNetworkRequest request(m_url);
    // This policy follows a redirect from http to https but refuses one from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // When the time runs out Qt aborts the reply. m_cancel is not set then, so OnReplyFinished
    // reports an error and not a cancel.
    request.setTransferTimeout(TRANSFER_TIMEOUT_MS);
    const QString agent = m_request.userAgent.isEmpty() ? QCoreApplication::applicationName() : m_request.userAgent;
    if (!agent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    if (m_resumeFrom > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_resumeFrom) + '-');

    m_bodyAccepted = false;
    Q_EMIT StepChanged(HttpStep::Connecting, m_url.host());
    // User name and password are taken out of the address before it reaches the log.
    qCInfo(lcHttp) << "GET" << m_url.toString(QUrl::RemoveUserInfo) << "from byte" << m_resumeFrom;
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CHttpDownload::OnMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &CHttpDownload::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CHttpDownload::OnReplyFinished);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &url) {
        Q_EMIT StepChanged(HttpStep::Redirecting, url.toString(QUrl::RemoveUserInfo));
    });
}

void CHttpDownload::OnMetaDataChanged()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The answers of a redirect that is being followed are not the download's.
    if (status >= 300 && status < 400)
        return;
    // The signal can come more than once for a reply, and accepting the body again would reset the
    // received count. Other statuses are left to OnReplyFinished, which reports them as errors.
    if (!m_bodyAccepted && IsStoredStatus(status)) {
        Q_EMIT StepChanged(HttpStep::Connected, m_reply->url().host());
        AcceptBody();
    }
}

// Settles where the body goes in the file and how long the whole will be, before a byte is
// written. On false the reply has been aborted, and a new request may already be running or the
// download be finished, so a caller must not go on with the old reply.
bool CHttpDownload::AcceptBody()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Q_EMIT StepChanged(HttpStep::GettingFileInformation, {});
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (status == 206 && m_resumeFrom > 0) {
        const auto [first, whole] = ParseContentRange(m_reply->rawHeader("Content-Range"));
        if (first != m_resumeFrom) {
            // Another range than the one asked for: the file is fetched again whole.
            qCInfo(lcHttp) << "the server sent another range than asked; fetching the whole file";
            // Disconnected first, so that the abort's finished signal does not end the download
            // that SendRequest is about to repeat.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
            m_resumeFrom = 0;
            if (!m_file->resize(0)) {
                Fail(HttpErrors::TRUNCATE_TARGET, int(m_file->error()), m_file->errorString());
                // Called directly because the disconnected reply will no longer bring
                // OnReplyFinished.
                Finish();
                return false;
            }
            m_file->seek(0);
            SendRequest();
            return false;
        }
        // Content-Length of a 206 counts only the part sent: with 500 bytes stored and 500 to come
        // the total is 1000. It serves when Content-Range leaves the length open; -1 means
        // unknown.
        m_total = whole >= 0 ? whole : (length.isValid() ? m_resumeFrom + length.toLongLong() : -1);
    } else {
        if (m_resumeFrom > 0) {
            // The whole body comes: what the file held is replaced.
            m_resumeFrom = 0;
            if (!m_file->resize(0) || !m_file->seek(0)) {
                Fail(HttpErrors::TRUNCATE_TARGET, int(m_file->error()), m_file->errorString());
                m_reply->abort();
                return false;
            }
        }
        m_total = length.isValid() ? length.toLongLong() : -1;
    }
    // A negative maxBytes means no limit. An unknown total of -1 passes here, and OnReadyRead then
    // checks the bytes as they arrive.
    if (m_request.maxBytes >= 0 && m_total > m_request.maxBytes) {
        FailTooLong();
        return false;
    }
    // Stored bytes count as received, so progress and the limit both refer to the whole file.
    m_received = m_resumeFrom;
    m_bodyAccepted = true;
    Q_EMIT StepChanged(HttpStep::Retrieving, {});
    Q_EMIT ProgressChanged(m_received, m_total);
    return true;
}

void CHttpDownload::OnReadyRead()
{
    if (m_cancel.load()) {
        m_reply->abort();
        return;
    }
    const QByteArray data = m_reply->readAll();
    if (!m_bodyAccepted || m_errorCode != 0)
        return; // the body of an answer that is not stored
    // Checked before writing, so the file does not grow past the limit: with a limit of 1000 and
    // 600 received, a chunk of 500 makes 1100 and fails. This also catches a body longer than its
    // headers said.
    if (m_request.maxBytes >= 0 && m_received + data.size() > m_request.maxBytes) {
        FailTooLong();
        return;
    }
    if (m_file->write(data) != data.size()) {
        Fail(HttpErrors::TRANSFER, int(m_file->error()), m_file->errorString());
        // The abort brings OnReplyFinished, which finds the recorded error and finishes.
        m_reply->abort();
        return;
    }
    m_received += data.size();
    Q_EMIT ProgressChanged(m_received, m_total);
}

// Every reply that was not disconnected ends here, aborted ones too. The order of the tests
// matters: a recorded error outranks a cancel, and a cancel outranks the network error that its
// own abort causes.
void CHttpDownload::OnReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Deletion waits for the event loop because this runs inside the reply's own signal, and its
    // error text is still read below. m_reply is cleared now, as SendRequest may set it to a new
    // reply.
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();

    if (m_errorCode == 0 && m_cancel.load())
        m_cancelled = true;
    else if (m_errorCode != 0)
        ; // failed while storing the body
    else if (status == 416 && m_resumeFrom > 0) {
        // The range starts at or beyond the end: the file is not the start of this body.
        m_resumeFrom = 0;
        if (m_file->resize(0) && m_file->seek(0)) {
            SendRequest();
            return;
        }
        Fail(HttpErrors::TRUNCATE_TARGET, int(m_file->error()), m_file->errorString());
    } else if (error == QNetworkReply::NoError && IsStoredStatus(status) && m_bodyAccepted) {
        // Buffered bytes may reach the disk only now, so a full disk can still turn a complete
        // transfer into a failure.
        if (!m_file->flush())
            Fail(HttpErrors::TRANSFER, int(m_file->error()), m_file->errorString());
    } else if (m_bodyAccepted)
        Fail(HttpErrors::TRANSFER, int(error), Redacted(reply->errorString()));
    else if (status > 0)
        Fail(HttpErrors::STATUS, status, Redacted(reply->errorString()));
    else if (error == QNetworkReply::AuthenticationRequiredError)
        Fail(HttpErrors::STATUS, 401, Redacted(reply->errorString()));
    else if (error == QNetworkReply::ProxyAuthenticationRequiredError)
        Fail(HttpErrors::STATUS, 407, Redacted(reply->errorString()));
    else
        Fail(ConnectionErrorCode(error), int(error), Redacted(reply->errorString()));
    Finish();
}

// Qt calls this for each challenge, including the one after refused credentials. Configured
// credentials are tried once, as the first attempt, and the prompt serves the later ones: with a
// maximum of 3, that is the configured ones and then up to two prompts.
void CHttpDownload::OnAuthentication(HttpAuthKind kind, const QString &host, QAuthenticator *authenticator)
{
    if (m_cancel.load())
        return;
    // A reference, so that the increment below reaches the member. Server and proxy are counted
    // apart, and SendRequest does not reset the counts.
    int &attempts = kind == HttpAuthKind::Server ? m_serverAttempts : m_proxyAttempts;
    const SHttpCredentials &configured = kind == HttpAuthKind::Server ? m_request.server : m_request.proxy;
    const bool prompt = kind == HttpAuthKind::Server ? m_request.promptForServer : m_request.promptForProxy;
    // Leaving the authenticator as it is ends the request with the refusal.
    if (attempts >= m_request.maxAuthAttempts) {
        qCInfo(lcHttp) << "credentials for" << host << "refused" << attempts << "times; giving up";
        return;
    }
    SHttpCredentials credentials;
    if (attempts == 0 && !configured.user.isEmpty())
        credentials = configured;
    else if (prompt && m_prompt) {
        // The prompt opens with the name last tried, or else the configured one.
        credentials.user = authenticator->user().isEmpty() ? configured.user : authenticator->user();
        // The cancel flag is read again because it may have been set while the prompt was waiting.
        if (!m_prompt->Ask(kind, host, authenticator->realm(), credentials) || m_cancel.load())
            return;
    } else
        return;
    ++attempts;
    qCInfo(lcHttp) << "credentials given for" << host << "attempt" << attempts;
    authenticator->setUser(credentials.user);
    authenticator->setPassword(credentials.password);
}

void CHttpDownload::FailTooLong()
{
    Fail(HttpErrors::TRANSFER,
        0,
        tr("The server sent more than the %1 bytes expected of %2.").arg(m_request.maxBytes).arg(GetDisplayFileName()));
    // The error must be recorded before the abort, whose finished signal runs OnReplyFinished at
    // once.
    m_reply->abort();
}

void CHttpDownload::Fail(int code, int detail, const QString &description)
{
    // The first error is the cause; later ones, such as the cancelled operation after an abort,
    // are consequences and must not replace it.
    if (m_errorCode != 0)
        return;
    m_errorCode = code;
    m_errorDetail = detail;
    m_errorDescription = description.left(MAX_DESCRIPTION);
    qCInfo(lcHttp) << "download failed with error" << code << detail << m_errorDescription;
}

void CHttpDownload::Finish()
{
    // Finished is emitted once at most, whichever path gets here first. The file is closed and
    // released before the signal, so a receiver can open or move it. A failed or cancelled resume
    // also loses the bytes stored earlier.
    if (m_finished)
        return;
    m_finished = true;
    const bool succeeded = m_errorCode == 0 && !m_cancelled;
    if (m_file) {
        m_file->close();
        // A part of a body is never left to be taken for the whole.
        if (!succeeded)
            m_file->remove();
        m_file.reset();
    }
    Q_EMIT Finished(succeeded);
}

QString CHttpDownload::Redacted(QString text) const
{
    if (!m_url.userInfo().isEmpty())
        text.replace(m_url.toString(), m_url.toString(QUrl::RemoveUserInfo));
    // The source as it was written, also when it is no address this class accepts.
    const QUrl source(m_request.sourceUrl.trimmed());
    // The password in the address is looked for in both spellings, since a message may hold "a b"
    // or "a%20b" for the same one. Parsing the source anew also covers a rejected address, for
    // which m_url is empty.
    for (const QString &secret : {m_request.server.password,
             m_request.proxy.password,
             source.password(QUrl::FullyDecoded),
             source.password(QUrl::FullyEncoded)}) {
        if (!secret.isEmpty())
            text.replace(secret, u"***"_s);
    }
    return text;
}
