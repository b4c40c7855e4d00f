#include "updaters/FileInstall.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/util/FileUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

bool InstallFile(const QString &source,
    const QString &target,
    qint64 blockSize,
    const std::function<bool(qint64, qint64)> &progress,
    QString *reason)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(reason, u"%1: %2"_s.arg(source, in.errorString()));
    // QSaveFile writes beside the target and renames only at a commit whose writes all succeeded.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(reason, u"%1: %2"_s.arg(target, out.errorString()));
    const qint64 size = in.size();
    const qint64 blocks = size / blockSize + (size % blockSize ? 1 : 0);
    QByteArray block(blockSize, Qt::Uninitialized);
    for (qint64 h = 1; h <= blocks; ++h) {
        const qint64 read = in.read(block.data(), blockSize);
        if (read <= 0 || out.write(block.constData(), read) != read) {
            out.cancelWriting();
            return Fail(reason, read <= 0 ? in.errorString() : out.errorString());
        }
        if (progress && !progress(h, blocks)) {
            out.cancelWriting();
            return Fail(reason, u"cancelled"_s);
        }
    }
    if (!out.commit())
        return Fail(reason, u"%1: %2"_s.arg(target, out.errorString()));
    QDateTime created, accessed, written;
    if (GetFileTimes(source, &created, &accessed, &written))
        SetFileTimes(target, &created, &accessed, &written);
    return true;
}
