/*
 * Finds the folder of the program's own files afresh on every call, without caching, and joins
 * relative paths to it.
 */
#include "core/services/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString GetProgramFolder()
{
    const QString home = qEnvironmentVariable("QUILLESTRA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);

    // /proc/self/exe works before (and without) a QCoreApplication.
    const QString exeDir = QFileInfo(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath()).absolutePath();
    // An executable in /usr/bin gives /usr/share/quillestra, used only if that folder exists.
    const QString installed = QDir::cleanPath(exeDir + u"/../share/quillestra"_s);
    if (QFileInfo(installed).isDir())
        return installed;
    return exeDir;
}

QString GetProgramFile(const QString &relativePath)
{
    return QDir(GetProgramFolder()).filePath(relativePath);
}
