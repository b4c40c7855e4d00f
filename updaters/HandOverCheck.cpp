#include "updaters/HandOverCheck.h"

#include <QFile>
#include <QFileInfo>

#include "update/PackageCopier.h"
#include "update/PackageSignature.h"
#include "update/UpdaterIni.h"
#include "updaters/TargetFolders.h"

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

ArchiveCheck CopyVerifiedArchive(const SUpdaterIni &ini, const QString &copyPath)
{
    if (!QFileInfo(ini.archive).isFile())
        return ArchiveCheck::Missing;
    QFile::remove(copyPath);
    QFile create(copyPath);
    if (!create.open(QIODevice::WriteOnly))
        return ArchiveCheck::Unreadable;
    create.close();
    if (!CPackageCopier::Copy(ini.archive, copyPath))
        return ArchiveCheck::Unreadable;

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
