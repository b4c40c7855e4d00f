#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CNamedMutex;
class QLocalServer;

// One launcher per user: the first holds a named mutex and listens on a local socket in the mutex
// folder; a later one asks the first to come forward and ends.
class CSingleInstance final : public QObject
{
    Q_OBJECT

public:
    // title: the launcher's title, which names the mutex.
    explicit CSingleInstance(QString title);
    ~CSingleInstance() override;

    // True for the first launcher, which then listens for the others. False when another launcher
    // runs: it was asked to come forward, if it could be reached.
    bool Start();

Q_SIGNALS:
    // Another launcher was started and ended: the window should come forward.
    void ActivationRequested();

private:
    QString SocketPath() const;

    QString m_title;
    std::unique_ptr<CNamedMutex> m_mutex;
    QLocalServer *m_server = nullptr;
};
