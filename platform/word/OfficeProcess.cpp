/*
 * Runs a program to its end within a time limit, starts another detached, and tells by process id
 * whether that one still lives.
 */
#include "platform/word/OfficeProcess.h"

#include <QProcess>

#include <signal.h>

using namespace Qt::Literals::StringLiterals;

bool COfficeProcess::Run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForStarted() && process.waitForFinished(RUN_TIMEOUT_MS);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (!finished)
        process.kill();
    // A finished run reports its own output, with stderr merged in; one that did not start or ran
    // past 120 seconds gets QProcess's text.
    if (error)
        *error = finished ? QString::fromLocal8Bit(process.readAll()).trimmed() : process.errorString();
    return false;
}

qint64 COfficeProcess::StartDetached(const QString &program, const QStringList &arguments)
{
    qint64 processId = 0;
    return QProcess::startDetached(program, arguments, QString(), &processId) ? processId : 0;
}

bool COfficeProcess::IsRunning(qint64 processId)
{
    // Signal 0 only tests for the process; ids of 0 or below would address process groups.
    return processId > 0 && ::kill(pid_t(processId), 0) == 0;
}
