#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the tests of downloads: each path answers what its route
// says, with the behaviours that real servers and proxies show (byte ranges, redirects, 401 and 407
// challenges, slow and cut bodies). It runs on the test's own event loop. Every request is kept, so
// that a test can count attempts and read the headers that were sent.
class CTestHttpServer final : public QObject
{
public:
    struct SRequest
    {
        QByteArray method;
        QByteArray target; // the path, or the absolute address a client sends to a proxy
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray Header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };

    struct SResponse
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Body bytes sent in each piece, with a pause between pieces; 0 sends the body at once.
        int pieceSize = 0;
        int pieceDelayMs = 0;
        // The connection is closed after this many body bytes although the length announced more.
        int cutAfter = -1;
    };

    using Handler = std::function<SResponse(const SRequest &request)>;

    CTestHttpServer();
    ~CTestHttpServer() override;

    // The address of path on this server ("http://127.0.0.1:port/path").
    QString Url(const QString &path) const;
    quint16 Port() const;

    // The route of path (matched without the query); a request to another path gets 404.
    void Route(const QString &path, Handler handler);
    // A file served as it is: whole with 200, or a "Range: bytes=n-" of it with 206 (416 beyond its end).
    void ServeFile(const QString &path, const QByteArray &content, int pieceSize = 0, int pieceDelayMs = 0);

    const QList<SRequest> &Requests() const { return m_requests; }
    int CountRequests(const QString &path) const;

private:
    void OnConnection();
    void OnData(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const SRequest &request);
    void SendPieces(QTcpSocket *socket, QByteArray rest, int pieceSize, int delayMs, int cutAfter);

    QTcpServer *m_server;
    QMap<QString, Handler> m_routes;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<SRequest> m_requests;
};

// A range answer of content as a server that honours "Range: bytes=n-" gives it.
CTestHttpServer::SResponse RangeResponse(const CTestHttpServer::SRequest &request, const QByteArray &content);
