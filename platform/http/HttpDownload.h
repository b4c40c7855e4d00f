#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QAuthenticator;
class QFile;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

// How the connection reaches the server.
enum class HttpConnectionType
{
    SystemSettings = 0, // the desktop's proxy settings (the *_proxy environment variables)
    Direct = 1,
    NamedProxy = 2, // the proxy server of the request
};

struct SHttpCredentials
{
    QString user;
    QString password;
};

enum class HttpAuthKind
{
    Server, // 401
    Proxy, // 407
};

// Asks the user for a user name and password when a server or a proxy wants them.
class IHttpCredentialPrompt
{
public:
    virtual ~IHttpCredentialPrompt() = default;
    // credentials come filled with what was tried last (the password empty); false when the user
    // declined.
    virtual bool Ask(HttpAuthKind kind, const QString &host, const QString &realm, SHttpCredentials &credentials) = 0;
};

struct SHttpDownloadRequest
{
    QString sourceUrl; // without a scheme it is read as "http://" + sourceUrl
    QString targetFile;
    HttpConnectionType connection = HttpConnectionType::SystemSettings;
    QString proxyServer; // "host:port" or "http://host:port", for NamedProxy
    SHttpCredentials server; // given at the first 401
    SHttpCredentials proxy; // given at the first 407
    bool promptForServer = true; // ask the prompt when the server's credentials are missing or refused
    bool promptForProxy = true;
    // Continues a target file that holds the start of the body with a byte range; a server that sends
    // the whole body instead has the file written again from its start.
    bool resume = false;
    QString userAgent; // empty: the application's name
    // Credentials are given at most this many times per kind; the next refusal ends the download.
    int maxAuthAttempts = 3;
    // The most the whole body may hold, when known beforehand (a package's announced size): a server
    // that announces or sends more ends the download with a transfer error. -1: no limit.
    qint64 maxBytes = -1;
};

// The steps a download reports while it runs.
enum class HttpStep
{
    Connecting, // info: the host
    Redirecting, // info: the new address
    Connected, // info: the host
    GettingFileInformation,
    Retrieving,
};

// One download of a URL into a file, on the thread that owns the object, with its event loop.
//
// The target is opened (created, or emptied unless resuming) before any network access. A download
// that fails or is cancelled removes the target, so that no partial body is ever taken for a whole
// one; the error code (HttpErrors.h), its detail (the HTTP status for code 7) and a description for
// the user stay readable afterwards. Certificates are always checked, a redirect never goes from https
// to http, and passwords appear in no log and no description.
class CHttpDownload : public QObject
{
    Q_OBJECT

public:
    explicit CHttpDownload(SHttpDownloadRequest request, QObject *parent = nullptr);
    ~CHttpDownload() override;

    void SetCredentialPrompt(IHttpCredentialPrompt *prompt) { m_prompt = prompt; }

    // Starts the download; its end always comes through Finished, also for a failure found at once.
    void Start();
    // May be called from any thread: the transfer stops at its next step and ends with Finished(false),
    // without an error code.
    void Cancel();
    bool IsCancelRequested() const { return m_cancel.load(); }

    bool IsFinished() const { return m_finished; }
    bool Succeeded() const { return m_finished && m_errorCode == 0 && !m_cancelled; }
    bool WasCancelled() const { return m_cancelled; }
    int GetErrorCode() const { return m_errorCode; }
    int GetErrorDetail() const { return m_errorDetail; }
    const QString &GetErrorDescription() const { return m_errorDescription; }

    // The parsed address (valid after Start) and the last part of its path, as shown to the user.
    const QUrl &GetUrl() const { return m_url; }
    QString GetDisplayFileName() const;
    qint64 GetBytesReceived() const { return m_received; }
    // -1 while the length is not known.
    qint64 GetTotalBytes() const { return m_total; }

    // The address a source text stands for: "http://" is put in front of text without a scheme; an
    // invalid result, or one that is not http or https, is empty.
    static QUrl ParseSourceUrl(const QString &text);

Q_SIGNALS:
    void StepChanged(HttpStep step, const QString &info);
    // total is -1 while the length is not known.
    void ProgressChanged(qint64 received, qint64 total);
    void Finished(bool succeeded);

private:
    bool OpenTarget();
    void SendRequest();
    void OnMetaDataChanged();
    void OnReadyRead();
    void OnReplyFinished();
    void OnAuthentication(HttpAuthKind kind, const QString &host, QAuthenticator *authenticator);
    // Keeps the body when the answer is one to store; false (and the reply aborted) otherwise.
    bool AcceptBody();
    void FailTooLong();
    void Fail(int code, int detail, const QString &description);
    void Finish();
    QString Redacted(QString text) const;
    QNetworkProxy MakeProxy() const;

    SHttpDownloadRequest m_request;
    IHttpCredentialPrompt *m_prompt = nullptr;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    QUrl m_url;
    std::atomic<bool> m_cancel = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_bodyAccepted = false;
    qint64 m_resumeFrom = 0; // the bytes asked to be skipped by the range of the current request
    qint64 m_received = 0;
    qint64 m_total = -1;
    int m_serverAttempts = 0;
    int m_proxyAttempts = 0;
    int m_errorCode = 0;
    int m_errorDetail = 0;
    QString m_errorDescription;
};
