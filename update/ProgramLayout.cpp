#include "update/ProgramLayout.h"

#include <QDir>
#include <QFileInfo>

#include "update/ProductIdentity.h"

namespace {

// The folder of the installed layout, or folder itself when it holds program (the build tree).
QString BesideOrInstalled(const QString &folder, const QString &program, const char *installedRelativePath)
{
    if (QFileInfo(QDir(folder).filePath(program)).isFile())
        return folder;
    return QDir::cleanPath(QDir(folder).filePath(QString::fromUtf8(installedRelativePath)));
}

} // namespace

QString UpdaterProgramsFolder(const QString &programFolder)
{
    return BesideOrInstalled(programFolder, PRE_UPDATER_FILE_NAME, QUILL_UPDATERS_FROM_PROGRAM);
}

QString MainProgramFolder(const QString &updaterProgramsFolder)
{
    return BesideOrInstalled(updaterProgramsFolder, MAIN_PROGRAM_FILE_NAME, QUILL_PROGRAM_FROM_UPDATERS);
}
