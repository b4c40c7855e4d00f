#include "tools/package/PackageBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

#include <sys/stat.h>

#include "base/Codec.h"
#include "core/crypto/HexText.h"
#include "core/crypto/Md5.h"
#include "core/formats/VersionInfo.h"
#include "core/formats/ZipArchive.h"
#include "platform/profile/ProfileFile.h"
#include "update/PackageCopier.h"
#include "update/PackageIndex.h"
#include "update/PackageSignature.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Folder names inside the archive.
const QString kFilesFolder = u"Files"_s;
const QString kDataFolder = u"Data"_s;
const QString kUpdaterProgramsFolder = u"Updaters"_s;
const QString kUpdaterFolder = u"Updater"_s;
// Release notes go into numbered keys of at most this many characters, well inside a reader's buffer.
constexpr qsizetype kNotesChunk = 1000;

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString Backslashed(const QString &relativeFolder)
{
    return relativeFolder == u"."_s ? QString() : u"\\"_s + QString(relativeFolder).replace(u'/', u'\\');
}

// The files of the folder in a stable order, so that the same folder gives the same package.
QStringList FilesOf(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end());
    return files;
}

// The permission bits of a file, which the package carries so that a program stays one.
std::optional<unsigned> FileMode(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return unsigned(info.st_mode & 0777);
}

// The files of folder, each to go below target in the same subfolder, kept below archiveFolder in
// the archive.
bool CollectFiles(const QString &folder,
    const QString &target,
    const QString &archiveFolder,
    SPackageIndex &index,
    QStringList &files,
    QStringList &entryNames,
    QString *reason)
{
    // Relative to the folder's absolute path: a folder given as "staging/" must not become part of
    // every file's place.
    const QDir source(QFileInfo(folder).absoluteFilePath());
    for (const QString &path : FilesOf(source.path())) {
        const QFileInfo info(path);
        if (info.size() > std::numeric_limits<qint32>::max())
            return Fail(reason, u"%1 is too large for a package (2 GB at most)"_s.arg(path));
        const QString relativeFolder = QFileInfo(source.relativeFilePath(path)).path();
        SPackageFileEntry entry;
        entry.name = info.fileName();
        entry.source = archiveFolder + Backslashed(relativeFolder);
        entry.target = target + Backslashed(relativeFolder);
        entry.version = CFileVersionInfo(path).GetStringValue(u"FileVersion"_s).value_or(QString());
        entry.date = FormatIndexDate(info.lastModified());
        entry.size = static_cast<qint32>(info.size());
        entry.mode = FileMode(path);
        files.append(path);
        entryNames.append(entry.source + u'\\' + entry.name);
        index.files.push_back(std::move(entry));
    }
    return true;
}

bool WriteZip(const QString &zipPath,
    const QString &indexPath,
    const QStringList &files,
    const QStringList &entryNames,
    const SPackageContents &contents,
    QString *reason)
{
    CZipArchive zip;
    if (!zip.Open(zipPath, true))
        return Fail(reason, u"%1 cannot be written"_s.arg(zipPath));
    bool added = zip.AddFile(indexPath, PACKAGE_INDEX_FILE_NAME);
    for (qsizetype i = 0; added && i < files.size(); ++i)
        added = zip.AddFile(files[i], entryNames[i]);
    if (added && !contents.updaterFile.isEmpty())
        added = zip.AddFile(contents.updaterFile, kUpdaterFolder + u'\\' + PACKAGE_UPDATER_ENTRY_NAME);
    if (zip.Close() != 0 || !added)
        return Fail(reason, u"the package's zip could not be written"_s);
    return true;
}

bool WriteTextFile(const QString &path, const QString &text, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(EncodeAnsi(text + u'\n')) < 0)
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    return true;
}

// Notes as the numbered keys hold them; a piece never begins or ends with a blank, which the
// reader would trim.
QStringList NotePieces(const QString &notes)
{
    QString text = notes;
    text.replace(u"\r\n"_s, u"[\\n]"_s).replace(u'\n', u"[\\n]"_s);
    QStringList pieces;
    while (!text.isEmpty()) {
        qsizetype cut = std::min(kNotesChunk, text.size());
        while (cut < text.size() && cut > 1 && (text[cut - 1].isSpace() || text[cut].isSpace()))
            --cut;
        pieces.append(text.left(cut));
        text.remove(0, cut);
    }
    return pieces;
}

bool WriteManifest(
    const SPackageContents &contents, const QString &packagePath, const QString &signatureText, QString *reason)
{
    const std::optional<QByteArray> digest = ComputeFileMD5(packagePath);
    if (!digest)
        return Fail(reason, u"%1 cannot be read"_s.arg(packagePath));
    const QString manifestPath = QFileInfo(packagePath).dir().filePath(u"product.inf"_s);
    if (QFileInfo::exists(manifestPath) && !QFile::remove(manifestPath))
        return Fail(reason, u"%1 cannot be replaced"_s.arg(manifestPath));
    CProfileFile manifest;
    if (!manifest.Load(manifestPath, reason))
        return false;
    const QString packageUrl = contents.packageUrl.isEmpty() ? QFileInfo(packagePath).fileName() : contents.packageUrl;
    bool ok = manifest.WriteString(u"General"_s, u"ProductCode"_s, contents.productCode, reason)
        && manifest.WriteString(u"Versions"_s, u"Product"_s, contents.version, reason)
        && manifest.WriteString(u"Product"_s, u"UpdateURL"_s, packageUrl, reason)
        && manifest.WriteString(
            u"Product"_s, u"InfoURL"_s, contents.infoUrl.isEmpty() ? packageUrl : contents.infoUrl, reason)
        && manifest.WriteString(u"Product"_s, u"Signature"_s, BytesToHexChecked(*digest), reason)
        && manifest.WriteString(u"Product"_s, u"Size"_s, QString::number(QFileInfo(packagePath).size()), reason)
        && manifest.WriteString(u"Product"_s, u"PackageSignature"_s, signatureText, reason);
    int n = 0;
    for (const QString &piece : NotePieces(contents.releaseNotes)) {
        if (ok)
            ok = manifest.WriteString(u"Product"_s, u"ReleaseNotes%1"_s.arg(++n), piece, reason);
    }
    return ok && manifest.Save(reason);
}

} // namespace

bool BuildPackage(
    const SPackageContents &contents, const QString &packagePath, const QByteArray &secretKey, QString *reason)
{
    for (const QString &folder : {contents.sourceFolder, contents.dataFolder, contents.updaterProgramsFolder}) {
        if (!folder.isEmpty() && !QFileInfo(folder).isDir())
            return Fail(reason, u"%1 is not a folder"_s.arg(folder));
    }
    if (contents.sourceFolder.isEmpty())
        return Fail(reason, u"no folder of files to install"_s);
    if (!contents.updaterFile.isEmpty() && !QFileInfo(contents.updaterFile).isFile())
        return Fail(reason, u"%1 is not a file"_s.arg(contents.updaterFile));

    SPackageIndex index;
    index.productCode = contents.productCode;
    index.version = contents.version;
    if (!contents.updaterFile.isEmpty()) {
        index.updaterSource = kUpdaterFolder;
        index.updaterVersion = contents.updaterVersion;
    }
    QStringList files;
    QStringList entryNames;
    if (!CollectFiles(contents.sourceFolder, contents.target, kFilesFolder, index, files, entryNames, reason))
        return false;
    // The installation's other folders, each under its macro and an archive folder of its own.
    const std::tuple<QString, QString, QString> otherFolders[] = {
        {contents.dataFolder, u"[DataDir]"_s, kDataFolder},
        {contents.updaterProgramsFolder, u"[UpdaterDir]"_s, kUpdaterProgramsFolder},
    };
    for (const auto &[folder, target, archiveFolder] : otherFolders) {
        if (!folder.isEmpty() && !CollectFiles(folder, target, archiveFolder, index, files, entryNames, reason))
            return false;
    }
    if (files.isEmpty())
        return Fail(reason, u"%1 holds no files"_s.arg(contents.sourceFolder));
    if (files.size() > SPackageIndex::MAX_FILES)
        return Fail(reason, u"a package holds %1 files at most"_s.arg(SPackageIndex::MAX_FILES));
    const QString packageFolder = QFileInfo(packagePath).absolutePath();
    if (!QDir().mkpath(packageFolder))
        return Fail(reason, u"%1 cannot be made"_s.arg(packageFolder));

    QTemporaryDir work;
    if (!work.isValid())
        return Fail(reason, u"no temporary folder: %1"_s.arg(work.errorString()));
    const QString indexPath = work.filePath(PACKAGE_INDEX_FILE_NAME);
    const QString zipPath = work.filePath(u"package.zip"_s);
    if (!WritePackageIndex(indexPath, index, reason)
        || !WriteZip(zipPath, indexPath, files, entryNames, contents, reason))
        return false;
    // Scrambling is the same operation as unscrambling.
    if (!CPackageCopier::Copy(zipPath, packagePath, CPackageCopier::DEFAULT_CHUNK_SIZE, reason)
        || !CPackageCopier::UnscrambleFile(packagePath, CPackageCopier::DEFAULT_CHUNK_SIZE, reason))
        return false;

    const std::optional<QByteArray> signature = SignFile(packagePath, secretKey);
    if (!signature)
        return Fail(reason, u"the package could not be signed"_s);
    const QString signatureText = EncodeSignatureText(*signature);
    return WriteTextFile(PackageSignaturePath(packagePath), signatureText, reason)
        && WriteManifest(contents, packagePath, signatureText, reason);
}

bool WriteKeyPair(const QString &privateKeyPath, const QString &publicKeyPath, QString *reason)
{
    const SPackageKeyPair pair = GeneratePackageKeyPair();
    if (pair.secretKey.isEmpty())
        return Fail(reason, u"no key pair could be made"_s);
    // A key file is never overwritten: losing a release key cannot be undone.
    QFile secret(privateKeyPath);
    if (!secret.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Fail(reason, u"%1: %2"_s.arg(privateKeyPath, secret.errorString()));
    if (!secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || secret.write(EncodeAnsi(EncodeSignatureText(pair.secretKey) + u'\n')) < 0 || !secret.flush())
        return Fail(reason, u"%1: %2"_s.arg(privateKeyPath, secret.errorString()));
    QFile key(publicKeyPath);
    if (!key.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || key.write(EncodeAnsi(EncodeSignatureText(pair.publicKey) + u'\n')) < 0 || !key.flush())
        return Fail(reason, u"%1: %2"_s.arg(publicKeyPath, key.errorString()));
    return true;
}

std::optional<QByteArray> ReadPrivateKeyFile(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
        return std::nullopt;
    }
    std::optional<QByteArray> key = DecodeSignatureText(DecodeAnsi(file.read(1024)), PACKAGE_SECRET_KEY_BYTES);
    if (!key)
        Fail(reason, u"%1 holds no private key written by quill-package genkey"_s.arg(path));
    return key;
}
