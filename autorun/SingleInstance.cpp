#include "autorun/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/ipc/NamedMutex.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CONNECT_WAIT_MS = 1000;
const QByteArray kComeForward = "activate\n";

} // namespace

CSingleInstance::CSingleInstance(QString title)
    : m_title(std::move(title))
{
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::SocketPath() const
{
    return GetMutexFolder() + u"/qlxautorun.socket"_s;
}

bool CSingleInstance::Start()
{
    // A running launcher is found first and brought forward.
    QLocalSocket other;
    other.connectToServer(SocketPath());
    if (other.waitForConnected(CONNECT_WAIT_MS)) {
        other.write(kComeForward);
        other.waitForBytesWritten(CONNECT_WAIT_MS);
        other.disconnectFromServer();
        return false;
    }
    // Failing that, one that is starting at this moment holds the mutex already.
    m_mutex = CreateOpenMutex(true, m_title);
    if (m_mutex && m_mutex->AlreadyExisted())
        return false;

    // The mutex's holder owns the socket's name: a socket left by a launcher that died goes.
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath());
    m_server->listen(SocketPath());
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Q_EMIT ActivationRequested();
        }
    });
    return true;
}
