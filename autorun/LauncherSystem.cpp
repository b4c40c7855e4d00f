/*
 * Passes the launcher's two system requests on to the platform's shell helpers and keeps no state
 * of its own.
 */
#include "autorun/LauncherSystem.h"

#include "platform/shell/Process.h"
#include "platform/shell/ProgramForFile.h"

bool CDesktopLauncherSystem::StartProgram(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return RunProcess(program, arguments, false, true, workingFolder);
}

bool CDesktopLauncherSystem::HasProgramForFile(const QString &path) const
{
    // An empty result counts as no program.
    return !FindProgramForFile(path).isEmpty();
}
