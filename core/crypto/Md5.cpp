/*
 * Feeds a file to Qt's MD5 chunk by chunk until a read returns 0 bytes.
 */
#include "core/crypto/Md5.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "base/Exceptions.h"

std::optional<QByteArray> ComputeFileMD5(const QString &path, qsizetype chunkSize)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    QByteArray chunk(chunkSize > 0 ? chunkSize : MD5_DEFAULT_CHUNK_SIZE, Qt::Uninitialized);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            throw CFileException(CFileException::hardIO, path, file.errorString());
        if (read == 0)
            break;
        // Only the bytes just read count, as the last chunk may be short: 5000 bytes at 2048 come
        // as 2048, 2048 and 904.
        hash.addData(QByteArrayView(chunk.constData(), read));
    }
    return hash.result();
}
