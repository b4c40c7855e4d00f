/*
 * Answers HTTP requests for tests from a table of routes, driven by the signals of one listening
 * socket and its connections. Received bytes gather in a buffer per socket until an empty line
 * ends a request; the request is then recorded, its path picks a handler, and the handler's
 * response goes out whole or in timed pieces. Nothing is accepted, read or sent late unless the
 * event loop runs, so a test has to wait in a loop and not block. A connection stays open after an
 * answer, unless the response asks for a cut.
 */
#include "tests/platform/http/TestHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

CTestHttpServer::SResponse RangeResponse(const CTestHttpServer::SRequest &request, const QByteArray &content)
{
    CTestHttpServer::SResponse response;
    // Just the open form "bytes=n-" matches. A closed range such as "bytes=0-99", a list of ranges
    // or a missing header gets the whole content with 200.
    static const QRegularExpression range(u"^bytes=(\\d+)-$"_s);
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(request.Header("Range")));
    if (!match.hasMatch()) {
        response.body = content;
        return response;
    }
    const qint64 first = match.captured(1).toLongLong();
    if (first >= content.size()) {
        response.status = 416;
        response.reason = "Range Not Satisfiable";
        response.headers.append({"Content-Range", "bytes */" + QByteArray::number(content.size())});
        return response;
    }
    response.status = 206;
    response.reason = "Partial Content";
    response.body = content.mid(first);
    // The last position is inclusive, hence the minus one: "bytes=4-" of 10 bytes sends 6 bytes
    // and "bytes 4-9/10".
    response.headers.append({"Content-Range",
        "bytes " + QByteArray::number(first) + '-' + QByteArray::number(content.size() - 1) + '/'
            + QByteArray::number(content.size())});
    return response;
}

CTestHttpServer::CTestHttpServer()
    : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, so servers of parallel tests do not collide; Port()
    // tells which one it became.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &CTestHttpServer::OnConnection);
}

CTestHttpServer::~CTestHttpServer() = default;

quint16 CTestHttpServer::Port() const
{
    return m_server->serverPort();
}

QString CTestHttpServer::Url(const QString &path) const
{
    return u"http://127.0.0.1:%1%2"_s.arg(Port()).arg(path);
}

void CTestHttpServer::Route(const QString &path, Handler handler)
{
    // A second handler for the same path replaces the first.
    m_routes.insert(path, std::move(handler));
}

void CTestHttpServer::ServeFile(const QString &path, const QByteArray &content, int pieceSize, int pieceDelayMs)
{
    Route(path, [content, pieceSize, pieceDelayMs](const SRequest &request) {
        SResponse response = RangeResponse(request, content);
        response.pieceSize = pieceSize;
        response.pieceDelayMs = pieceDelayMs;
        return response;
    });
}

int CTestHttpServer::CountRequests(const QString &path) const
{
    int count = 0;
    for (const SRequest &request : m_requests) {
        if (QUrl(QString::fromLatin1(request.target)).path() == path)
            ++count;
    }
    return count;
}

void CTestHttpServer::OnConnection()
{
    // One signal may find several connections waiting, so the queue is emptied.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
        // The buffer is keyed by the socket's address and must go with it, or a later socket at
        // that address would inherit old bytes. The socket is still emitting this signal, so its
        // deletion is deferred.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void CTestHttpServer::OnData(QTcpSocket *socket)
{
    m_buffers[socket] += socket->readAll();
    // Requests of a download carry no body: each ends with an empty line. An answer may drop the
    // connection, and the socket's buffer with it: the buffer is looked up again for each request.
    for (;;) {
        const auto found = m_buffers.find(socket);
        const qsizetype end = found == m_buffers.end() ? -1 : found->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = found->left(end).split('\n');
        // Taken out before Answer(), which may invalidate found. What stays behind the 4 bytes of
        // the empty line is the start of the next request.
        found->remove(0, end + 4);
        SRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const qsizetype colon = lines[k].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[k].left(colon).trimmed().toLower(), lines[k].mid(colon + 1).trimmed());
        }
        // Recorded before the handler runs, so a handler that counts requests finds the current
        // one included.
        m_requests.append(request);
        Answer(socket, request);
    }
}

void CTestHttpServer::Answer(QTcpSocket *socket, const SRequest &request)
{
    const QString path = QUrl(QString::fromLatin1(request.target)).path();
    SResponse response;
    if (const auto route = m_routes.find(path); route != m_routes.end())
        response = route.value()(request);
    else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "not here";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    socket->write(head);
    SendPieces(socket, response.body, response.pieceSize, response.pieceDelayMs, response.cutAfter);
}

void CTestHttpServer::SendPieces(QTcpSocket *socket, QByteArray rest, int pieceSize, int delayMs, int cutAfter)
{
    // The cut is tested before the piece size, and a cut of 0 closes the connection after the
    // header alone.
    if (cutAfter >= 0 && rest.size() >= cutAfter) {
        // What remains before the cut goes out, then the connection drops.
        socket->write(rest.left(cutAfter));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    // Ends the chain of timers: a body of 25 bytes in pieces of 10 goes out as 10, 10 and 5.
    if (pieceSize <= 0 || rest.size() <= pieceSize) {
        socket->write(rest);
        return;
    }
    socket->write(rest.left(pieceSize));
    const int nextCut = cutAfter >= 0 ? cutAfter - pieceSize : -1;
    // The socket may close or be deleted during the pause, hence the guarded pointer and the state
    // check. With this as context, the timer does not fire once the server is gone.
    QTimer::singleShot(delayMs,
        this,
        [this, socket = QPointer<QTcpSocket>(socket), rest = rest.mid(pieceSize), pieceSize, delayMs, nextCut] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                SendPieces(socket, rest, pieceSize, delayMs, nextCut);
        });
}
