#include "library/LibraryFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/Logging.h"
#include "platform/profile/RegularFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 CHUNK = 64 * 1024;

} // namespace

bool CopyLibraryFile(const QString &source, const QString &target, QString *error, qint64 limit)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // A link in a shared folder may point at any file the user can read: only the folder's own
    // regular files are copied.
    QFile in;
    QString why;
    switch (OpenRegularFile(in, source, FileLinks::Refuse, &why)) {
    case FileOpenResult::Missing:
        return fail(qt_error_string(ENOENT));
    case FileOpenResult::Failed:
        return fail(ReasonSentence(why));
    case FileOpenResult::Opened:
        break;
    }
    struct stat sourceInfo = {};
    struct stat targetInfo = {};
    const bool sourceDated = ::fstat(in.handle(), &sourceInfo) == 0;
    if (sourceDated && ::lstat(QFile::encodeName(target).constData(), &targetInfo) == 0
        && targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
        return fail(u"The source and the target are the same file."_s);

    // The new file is renamed over the target's entry: a link there is replaced, not written through.
    CFileReplacement out(target);
    if (!out.Open(&why))
        return fail(why);
    // Counted as read, not taken from the file's size: the file may grow while it is copied, and a
    // size is only what the file system says.
    qint64 copied = 0;
    while (!in.atEnd()) {
        const qint64 room = limit - copied;
        const QByteArray chunk = in.read(room < CHUNK ? room + 1 : CHUNK);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(in.errorString());
        copied += chunk.size();
        if (copied > limit)
            return fail(ReasonSentence(FileTooLargeReason(limit)));
        if (!out.Write(chunk.constData(), chunk.size(), &why))
            return fail(why);
    }
    if (!out.Commit(&why))
        return fail(why);
    // The copy keeps the source's modification time, as a file copy does: the shared library's update
    // tells changed files by their times, and a copy dated by its copying would look changed forever.
    // The time is the one the source had when its reading began, so that a source changed meanwhile
    // still looks changed. The entry itself is dated, never a link that may have replaced it meanwhile.
    const struct timespec times[2] = {{0, UTIME_NOW}, sourceInfo.st_mtim};
    if (sourceDated && ::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        qCWarning(lcLibrary) << "the copy" << target << "keeps the time of copying:" << qt_error_string(errno);
    return true;
}

bool MakeLibraryFolder(const QString &folder, QString *error)
{
    const QString clean = QDir::cleanPath(folder);
    if (QFileInfo(clean).isDir())
        return true;
    // Created one level at a time, so that the reason is the system's own for the level that failed.
    QString path;
    const QStringList parts = clean.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += (i == 0 ? QString() : u"/"_s) + parts[i];
        if (path.isEmpty() || QFileInfo(path).isDir())
            continue;
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
            if (error)
                *error = qt_error_string(errno);
            return false;
        }
    }
    if (QFileInfo(clean).isDir())
        return true;
    if (error)
        *error = qt_error_string(ENOTDIR);
    return false;
}

void ClearReadOnlyAttribute(const QString &path)
{
    // Changed through the opened file, so that a link put in its place is never followed.
    QFile file;
    if (OpenRegularFile(file, path, FileLinks::Refuse, nullptr) != FileOpenResult::Opened)
        return;
    struct stat info = {};
    if (::fstat(file.handle(), &info) == 0 && !(info.st_mode & S_IWUSR))
        ::fchmod(file.handle(), info.st_mode | S_IWUSR);
}
