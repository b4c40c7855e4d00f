#include "update/PreUpdaterLauncher.h"

#include <QFileInfo>
#include <QProcess>

#include "update/Logging.h"

bool CPreUpdaterLauncher::Start(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    if (process.startDetached())
        return true;
    qCWarning(lcUpdate) << "the pre-updater could not be started:" << program << process.errorString();
    return false;
}
