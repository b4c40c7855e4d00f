#include "updaters/HandOverCheck.h"

#include <QFile>
#include <QFileInfo>

#include "update/PackageCopier.h"
#include "update/PackageSignature.h"
#include "update/UpdaterIni.h"
#include "updaters/TargetFolders.h"
#include "platform/ipc/UserFileIdentity.h"

namespace {

// The whole of an open file into another, no further than a package may reach.
bool CopyAll(QFile &from, QFile &to)
{
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = from.read(chunk.data(), chunk.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        total += got;
        if (total > CPackageCopier::MAX_PACKAGE_BYTES || to.write(chunk.constData(), got) != got)
            return false;
    }
}

} // namespace

bool IsInAllowedFolder(const QString &path, const QStringList &folders)
{
    if (path.isEmpty())
        return false;
    const QString resolved = ResolvePath(path);
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && resolved != ResolvePath(folder) && IsInsideFolder(resolved, ResolvePath(folder)))
            return true;
    }
    return false;
}

ArchiveCheck CopyVerifiedArchive(const SUpdaterIni &ini, const QString &copyPath, uid_t user)
{
    QFile archive(ini.archive);
    {
        const CUserFileIdentity identity(user);
        if (!QFileInfo(ini.archive).isFile())
            return ArchiveCheck::Missing;
        if (!CPackageCopier::OpenRegularFile(archive))
            return ArchiveCheck::Unreadable;
    }
    QFile::remove(copyPath);
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || !CopyAll(archive, copy) || !copy.flush())
        return ArchiveCheck::Unreadable;
    copy.close();

    const std::optional<QByteArray> signature = DecodeSignatureText(ini.packageSignature, PACKAGE_SIGNATURE_BYTES);
    const std::optional<QString> digest = ComputeArchiveDigest(copyPath);
    if (!signature || !digest || ini.archiveDigest.isEmpty()
        || ini.archiveDigest.compare(*digest, Qt::CaseInsensitive) != 0)
        return ArchiveCheck::NotVerified;
    // The signature covers the package as released, scrambled: scramble the copy to check it, then
    // unscramble it again.
    if (!CPackageCopier::UnscrambleFile(copyPath))
        return ArchiveCheck::Unreadable;
    const SignatureCheck check = VerifyFileSignature(copyPath, *signature, ReleasePublicKey());
    if (!CPackageCopier::UnscrambleFile(copyPath))
        return ArchiveCheck::Unreadable;
    return check == SignatureCheck::Valid ? ArchiveCheck::Verified : ArchiveCheck::NotVerified;
}
