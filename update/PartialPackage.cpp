#include "update/PartialPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// An address, a size and a digest: far below this.
constexpr qint64 MAX_RECORD_BYTES = 8192;

QString RecordPath(const QString &packagePath)
{
    return packagePath + u".part"_s;
}

QByteArray RecordText(const SPackageIdentity &identity)
{
    return identity.url.toUtf8() + '\n' + QByteArray::number(identity.size) + '\n' + identity.signature.toUtf8() + '\n';
}

} // namespace

bool RememberPartialPackage(const QString &packagePath, const SPackageIdentity &identity)
{
    // A new file renamed into place: a link put where the record goes is replaced, never written through.
    QSaveFile record(RecordPath(packagePath));
    return record.open(QIODevice::WriteOnly) && record.write(RecordText(identity)) >= 0 && record.commit();
}

bool IsStartOfPackage(const QString &packagePath, const SPackageIdentity &identity)
{
    const QFileInfo package(packagePath);
    const QFileInfo recordInfo(RecordPath(packagePath));
    if (!package.isFile() || package.isSymLink() || package.size() <= 0 || quint64(package.size()) >= identity.size)
        return false;
    if (!recordInfo.isFile() || recordInfo.isSymLink() || recordInfo.size() > MAX_RECORD_BYTES)
        return false;
    QFile record(recordInfo.filePath());
    if (!record.open(QIODevice::ReadOnly))
        return false;
    return record.read(MAX_RECORD_BYTES + 1) == RecordText(identity);
}

void ForgetPartialPackage(const QString &packagePath)
{
    QFile::remove(RecordPath(packagePath));
}
