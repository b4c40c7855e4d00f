#include "autorun/LauncherSystem.h"

#include <QProcess>

#include "platform/shell/ProgramForFile.h"

bool CDesktopLauncherSystem::StartProgram(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

bool CDesktopLauncherSystem::HasProgramForFile(const QString &path) const
{
    return !FindProgramForFile(path).isEmpty();
}
