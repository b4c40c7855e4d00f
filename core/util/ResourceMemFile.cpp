#include "core/util/ResourceMemFile.h"

#include <QFileInfo>
#include <QResource>

#include <cstring>

#include "base/Exceptions.h"
#include "core/util/FileLookup.h"
#include "core/util/FileResources.h"

CResourceMemFile::CResourceMemFile(const QString &name)
{
    if (name.isEmpty())
        return;
    // The folder of all FILE resources; a name with a separator finds nothing in it.
    const QString path = FindFileIgnoringCase(FileResourcePath(QString()), name);
    const QResource resource(path);
    if (path.isEmpty() || !resource.isValid() || QFileInfo(path).isDir())
        throw CResourceException(name);
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        m_data = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    else
        m_data = resource.uncompressedData();
    // Unbuffered: the bytes are in memory already, a read-ahead buffer would only copy them again.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

CResourceMemFile::CResourceMemFile(unsigned id)
    : CResourceMemFile(id ? QString::number(id) : QString())
{
}

void CResourceMemFile::close()
{
    QIODevice::close();
    m_data = QByteArray();
}

qint64 CResourceMemFile::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, m_data.size() - pos());
    if (count <= 0)
        return 0;
    std::memcpy(data, m_data.constData() + pos(), count);
    return count;
}

qint64 CResourceMemFile::writeData(const char *, qint64)
{
    return -1; // opened read-only: QIODevice refuses writes before they get here
}
