#include "core/util/SystemUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/util/FileResources.h"
#include "core/util/PathUtils.h"

void PumpMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ConnectNetworkPath(const QString &path, bool)
{
    if (path.isEmpty())
        return false;
    if (path == u"/")
        return true;
    QString folder = path;
    RemoveTrailingSlash(folder);
    return QFileInfo(folder).isDir();
}

bool SaveResourceToFile(unsigned id, const QString &path)
{
    QFile resource(FileResourcePath(id));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;

    constexpr qint64 CHUNK_SIZE = 8192;
    char buffer[CHUNK_SIZE];
    bool complete = true;
    for (;;) {
        const qint64 read = resource.read(buffer, CHUNK_SIZE);
        if (read <= 0) {
            complete = read == 0;
            break;
        }
        if (file.write(buffer, read) != read) {
            complete = false;
            break;
        }
    }
    complete = file.flush() && complete;
    file.close();
    if (!complete)
        file.remove();
    return complete;
}
