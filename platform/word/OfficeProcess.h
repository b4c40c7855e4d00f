#pragma once

#include <QString>
#include <QStringList>

// How the LibreOffice backend runs the office program: one run that it waits for, or a start it hands
// to the user. Processes get argument lists, never a shell line. Tests record the calls instead.
class IOfficeProcess
{
public:
    virtual ~IOfficeProcess() = default;

    // Runs program to its end; true when it exited with 0, else false with its own error text.
    virtual bool Run(const QString &program, const QStringList &arguments, QString *error) = 0;
    // Starts program for the user without waiting; its process id, 0 when it could not start.
    virtual qint64 StartDetached(const QString &program, const QStringList &arguments) = 0;
    // Whether the process started so is still running.
    virtual bool IsRunning(qint64 processId) = 0;
};

// The one that runs real processes (QProcess), each at most the given time.
class COfficeProcess final : public IOfficeProcess
{
public:
    static constexpr int RUN_TIMEOUT_MS = 120000;

    bool Run(const QString &program, const QStringList &arguments, QString *error) override;
    qint64 StartDetached(const QString &program, const QStringList &arguments) override;
    bool IsRunning(qint64 processId) override;
};
