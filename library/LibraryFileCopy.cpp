#include "library/LibraryFileCopy.h"

#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 CHUNK = 64 * 1024;

bool StatFile(const QString &path, struct stat &info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool CopyLibraryFile(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    struct stat sourceInfo {};
    if (!StatFile(source, sourceInfo))
        return fail(qt_error_string(errno));
    struct stat targetInfo {};
    if (StatFile(target, targetInfo) && targetInfo.st_dev == sourceInfo.st_dev
        && targetInfo.st_ino == sourceInfo.st_ino)
        return fail(u"The source and the target are the same file."_s);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    // Unbuffered, so that a short write shows here (a full disk), and the next write gives the reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CHUNK);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(in.errorString());
        }
        for (qint64 written = 0; written < chunk.size();) {
            const qint64 step = out.write(chunk.constData() + written, chunk.size() - written);
            if (step <= 0) {
                const QString reason = out.errorString();
                out.cancelWriting();
                return fail(reason);
            }
            written += step;
        }
    }
    if (!out.commit())
        return fail(out.errorString());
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
    QFile file(path);
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}
