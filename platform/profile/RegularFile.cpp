/*
 * Reads regular files up to a size limit and replaces files through a temporary one.
 * ReadRegularFile opens through OpenRegularFile, which checks the entry's type both before and
 * after the open, and then reads in chunks. CFileReplacement is used in the order Open, Write as
 * often as needed, Commit; its descriptor doubles as the mark of a temporary file still to be
 * removed. Failures come back as short phrases, many of them taken from errno, so they are fetched
 * before another system call can change it.
 */
#include "platform/profile/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <QFile>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only a mode from lstat, or S_IFLNK passed in directly, can give the link phrase: stat reports
// the link's target instead.
QString KindReason(mode_t mode)
{
    if (S_ISLNK(mode))
        return u"it is a symbolic link"_s;
    if (S_ISDIR(mode))
        return u"it is a folder"_s;
    return u"it is not a regular file"_s;
}

// Callers may pass a null reason when they need only the result.
FileOpenResult Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return FileOpenResult::Failed;
}

} // namespace

QString SystemErrorReason()
{
    // Reads errno as it stands, so this must run right after the failed call, before any cleanup.
    return qt_error_string(errno);
}

QString ReasonSentence(const QString &phrase)
{
    // An empty phrase is returned as it is, since at(0) needs a first character.
    return phrase.isEmpty() ? phrase : phrase.at(0).toUpper() + phrase.mid(1) + u'.';
}

QString FileTooLargeReason(qint64 limit)
{
    constexpr qint64 MB = 1024 * 1024;
    // Whole megabytes are named as MB, the rest as KB rounded down: 262144 gives "256 KB", 1572864
    // gives "1536 KB".
    if (limit % MB == 0)
        return u"it is larger than %1 MB"_s.arg(limit / MB);
    return u"it is larger than %1 KB"_s.arg(limit / 1024);
}

QString NotRegularFileReason(const QString &path, FileLinks links)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat entry = {};
    if ((links == FileLinks::Follow ? ::stat(native.constData(), &entry) : ::lstat(native.constData(), &entry)) != 0)
        return errno == ENOENT ? QString() : SystemErrorReason();
    return S_ISREG(entry.st_mode) ? QString() : KindReason(entry.st_mode);
}

FileOpenResult OpenRegularFile(QFile &file, const QString &path, FileLinks links, QString *reason)
{
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening: opening a device or a FIFO can block or have effects of its own.
    struct stat entry = {};
    if ((links == FileLinks::Follow ? ::stat(native.constData(), &entry) : ::lstat(native.constData(), &entry)) != 0) {
        if (errno == ENOENT)
            return FileOpenResult::Missing;
        return Fail(reason, SystemErrorReason());
    }
    if (!S_ISREG(entry.st_mode))
        return Fail(reason, KindReason(entry.st_mode));
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the entry's place since the look;
    // it is cleared once the descriptor proves to be a regular file.
    const int fd =
        ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == FileLinks::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT)
            return FileOpenResult::Missing;
        // O_NOFOLLOW makes the open fail with ELOOP when the entry has become a link, so the
        // message matches the one from the first look.
        return Fail(reason, errno == ELOOP ? KindReason(S_IFLNK) : SystemErrorReason());
    }
    // The entry may have been replaced between the look and the open.
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Fail(reason, KindReason(opened.st_mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on file owns the descriptor and closes it; only when this open fails is it closed
    // by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(reason, file.errorString());
    }
    return FileOpenResult::Opened;
}

FileOpenResult ReadRegularFile(const QString &path, qint64 limit, FileLinks links, QByteArray &data, QString *reason)
{
    data.clear();
    QFile file;
    const FileOpenResult opened = OpenRegularFile(file, path, links, reason);
    if (opened != FileOpenResult::Opened)
        return opened;
    // Refuses an oversized file before anything is read; the count after the loop covers one that
    // grows later.
    if (file.size() > limit)
        return Fail(reason, FileTooLargeReason(limit));
    // The file may grow while it is read: no more than one byte past the limit is taken.
    constexpr qint64 CHUNK = 64 * 1024;
    data.reserve(qsizetype(file.size()));
    while (data.size() <= limit) {
        // With a limit of 100000 the reads ask for 65536 and then 34465 bytes; reaching 100001
        // proves the file too large.
        const QByteArray chunk = file.read(std::min(CHUNK, limit + 1 - data.size()));
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    // An empty chunk means either the end or an error, so the error is checked before the data
    // counts as whole.
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        return Fail(reason, file.errorString());
    }
    if (data.size() > limit) {
        data.clear();
        return Fail(reason, FileTooLargeReason(limit));
    }
    return FileOpenResult::Opened;
}

CFileReplacement::CFileReplacement(QString path)
    : m_path(std::move(path))
{
}

CFileReplacement::~CFileReplacement()
{
    // Commit sets m_fd to -1 whether it succeeds or fails, so this removes only a file that was
    // never committed.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_tempPath).constData());
    }
}

bool CFileReplacement::Open(QString *reason)
{
    // Made with O_EXCL, which never follows a link planted under the new file's name; the mode asked
    // for is what the umask allows, as for any new file.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QChar(u"abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
        // The same folder as the target keeps the rename within one file system.
        m_tempPath = m_path + u'.' + suffix;
        m_fd = ::open(QFile::encodeName(m_tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try with a new suffix.
        if (m_fd < 0 && errno != EEXIST) {
            if (reason)
                *reason = SystemErrorReason();
            return false;
        }
    }
    if (m_fd < 0) {
        if (reason)
            *reason = SystemErrorReason();
        return false;
    }
    struct stat replaced = {};
    // Uses lstat so that a link's target does not lend its mode; fchmod is not subject to the
    // umask, so 0664 stays 0664.
    if (::lstat(QFile::encodeName(m_path).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        ::fchmod(m_fd, replaced.st_mode & 07777);
    return true;
}

bool CFileReplacement::Write(const char *bytes, qint64 size, QString *reason)
{
    while (size > 0) {
        // One call may take only part of the bytes, so the loop moves on by what was written and
        // repeats a call that a signal interrupted.
        const ssize_t step = ::write(m_fd, bytes, size_t(size));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            if (reason)
                *reason = step == 0 ? qt_error_string(ENOSPC) : SystemErrorReason();
            return false;
        }
        bytes += step;
        size -= step;
    }
    return true;
}

bool CFileReplacement::Commit(QString *reason)
{
    // The rename replaces the entry itself: a link there is replaced, its target stays as it was.
    const bool done = ::fsync(m_fd) == 0 && ::close(std::exchange(m_fd, -1)) == 0
        && ::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) == 0;
    if (done)
        return true;
    // The reason is taken before the close and unlink below, which could overwrite errno.
    if (reason)
        *reason = SystemErrorReason();
    // Still open only if fsync failed: the exchange clears m_fd before close runs, so no
    // descriptor is closed twice.
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    ::unlink(QFile::encodeName(m_tempPath).constData());
    return false;
}
