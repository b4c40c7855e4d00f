/*
 * Starts a program detached, so that it can outlive the local QProcess object.
 */
#include "installer/LaunchProcess.h"

#include <QProcess>

bool LaunchProcess(const QString &program, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    // The new process reads end-of-file instead of sharing the installer's input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}
