/*
 * Copies a package file into another file and unscrambles a file in place, both chunk by chunk
 * through ReadFull. Copy takes its source through OpenRegularFile and leaves the bytes unchanged;
 * UnscrambleFile applies Unscramble to each chunk and writes it back where it was read. Failures
 * return false and, when the caller passed a reason, put the file's name and the cause there.
 */
#include "update/PackageCopier.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The package key. The package tool scrambles with the same words.
constexpr quint32 kPackageKey[4] = {0x5172A9C3u, 0x8E14D06Bu, 0x2BF7365Du, 0xC0916E48u};

// Reads up to size bytes, as many as the file still has; -1 on a read error.
qint64 ReadFull(QFile &file, char *data, qint64 size)
{
    qint64 total = 0;
    // One read may give less than asked; looping makes a short result mean the end of the file,
    // which UnscrambleFile relies on.
    while (total < size) {
        const qint64 got = file.read(data + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

bool Fail(QString *reason, const QFile &file)
{
    if (reason)
        *reason = u"%1: %2"_s.arg(file.fileName(), file.errorString());
    return false;
}

} // namespace

void CPackageCopier::Unscramble(char *chunk, qsizetype byteCount)
{
    // Integer division leaves out the last 0 to 3 bytes: 10 bytes hold 2 words and 2 untouched
    // bytes.
    const qsizetype words = byteCount / 4;
    for (qsizetype i = 0; i < words; ++i) {
        char *word = chunk + i * 4;
        qToLittleEndian(qFromLittleEndian<quint32>(word) ^ kPackageKey[i % 4], word);
    }
}

bool CPackageCopier::OpenRegularFile(QFile &file, QString *reason)
{
    // Opened without waiting for a writer, so that a pipe cannot hold the program up; only a regular
    // file is read, as the descriptor shows it, whatever the name is changed to meanwhile.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (reason)
            *reason = u"%1: %2"_s.arg(file.fileName(), QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = u"%1 is not a regular file"_s.arg(file.fileName());
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success file owns the descriptor and closes it; on failure it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(reason, file);
    }
    return true;
}

bool CPackageCopier::Copy(
    const QString &source, const QString &target, qsizetype chunkSize, QString *reason, qint64 maxBytes)
{
    QFile in(source);
    // Opened before the target, so that a refused source does not truncate it.
    if (!OpenRegularFile(in, reason))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(reason, out);
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 got = ReadFull(in, chunk.data(), chunkSize);
        if (got < 0)
            return Fail(reason, in);
        if (got == 0)
            break;
        copied += got;
        // Checked before the write, so the target gets at most maxBytes; what was already written
        // stays there after a failure.
        if (copied > maxBytes) {
            if (reason)
                *reason = u"%1 is larger than %2 bytes"_s.arg(source).arg(maxBytes);
            return false;
        }
        if (out.write(chunk.constData(), got) != got)
            return Fail(reason, out);
    }
    // Writes are buffered, so an error may show only when they are flushed.
    return out.flush() || Fail(reason, out);
}

bool CPackageCopier::UnscrambleFile(const QString &path, qsizetype chunkSize, QString *reason)
{
    // With 24 bytes, for instance, the second chunk would begin at word 6 of the file, which needs
    // key word 2, but Unscramble would start it with key word 0.
    Q_ASSERT(chunkSize > 0 && chunkSize % 16 == 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return Fail(reason, file);
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (qint64 at = 0;; at += chunkSize) {
        if (!file.seek(at))
            return Fail(reason, file);
        const qint64 got = ReadFull(file, chunk.data(), chunkSize);
        if (got < 0)
            return Fail(reason, file);
        if (got == 0)
            break;
        Unscramble(chunk.data(), got);
        // Reading moved the position, so it goes back before the write.
        if (!file.seek(at) || file.write(chunk.constData(), got) != got)
            return Fail(reason, file);
        if (got < chunkSize)
            break;
    }
    return file.flush() || Fail(reason, file);
}
