#include "update/PackageProcessor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/Exceptions.h"
#include "core/crypto/HexText.h"
#include "core/crypto/Md5.h"
#include "core/formats/VersionInfo.h"
#include "core/formats/ZipArchive.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/services/UpdateMutexNames.h"
#include "core/util/FileUtils.h"
#include "platform/ipc/NamedMutex.h"
#include "update/DiskSpace.h"
#include "update/FolderWithoutLinks.h"
#include "update/HandOverTempFiles.h"
#include "update/Logging.h"
#include "update/OwnFiles.h"
#include "update/PackageCopier.h"
#include "update/PackageIndex.h"
#include "update/PackageSignature.h"
#include "update/PreUpdaterLauncher.h"
#include "update/ProductIdentity.h"
#include "update/StringIds.h"
#include "update/UpdateFolders.h"
#include "update/UpdaterIni.h"
#include "update/UserSession.h"
#include "update/WorkFolder.h"

#include <unistd.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMd5Bytes = 16;

// The switch before the updates folder on the pre-updater's command line, which it passes on to the
// updater: run as root, they cannot find this user's settings, which name the folder, by themselves.
const QString kUpdatesDirSwitch = u"/UpdatesDir"_s;

// A pre-updater's exit as pkexec hands it on: its negative codes arrive as 256 plus the code.
constexpr int kNoHandOver = 255; // -1: no archive named, or no Updater.ini found
constexpr int kAlreadyRunning = 254; // -2
constexpr int kNoTargets = 252; // -4
constexpr int kUpdaterNotReplaced = 251; // -5
constexpr int kNeedsAdministrator = 250; // -6
constexpr int kUpdaterNotStarted = 249; // -7
constexpr int kHandOverRefused = 243; // -13: a path handed over is not this user's own, reached without a link

void Tell(unsigned messageId, const QStringList &args, unsigned icon)
{
    using namespace PromptButtons;
    GetPromptService().MessageBox(FillPrintfFields(LoadResString(messageId), args), MB_OK | icon);
}

void Warn(unsigned messageId, const QStringList &args = {})
{
    Tell(messageId, args, PromptButtons::MB_ICONWARNING);
}

// Why an elevated pre-updater that ended with exitCode (-1: killed) installed nothing.
QString PreUpdaterFailure(int exitCode, const QString &updatesFolder)
{
    switch (exitCode) {
    case -1:
        return LoadResString(IDS_REASON_STOPPED);
    case kNoHandOver:
        return FillPrintfFields(LoadResString(IDS_REASON_NO_HAND_OVER), {QDir::toNativeSeparators(updatesFolder)});
    case kAlreadyRunning:
        return LoadResString(IDS_REASON_ALREADY_RUNNING);
    case kNoTargets:
        return LoadResString(IDS_REASON_NO_TARGETS);
    case kUpdaterNotReplaced:
        return LoadResString(IDS_REASON_UPDATER_NOT_REPLACED);
    case kNeedsAdministrator:
        return LoadResString(IDS_REASON_NEEDS_ADMINISTRATOR);
    case kUpdaterNotStarted:
        return LoadResString(IDS_REASON_UPDATER_NOT_STARTED);
    case kHandOverRefused:
        return FillPrintfFields(LoadResString(IDS_REASON_HAND_OVER_REFUSED), {QDir::toNativeSeparators(updatesFolder)});
    default:
        // Shown as the updaters' own codes are written, negative above 127.
        return FillPrintfFields(
            LoadResString(IDS_REASON_EXIT_CODE), {QString::number(exitCode > 127 ? exitCode - 256 : exitCode)});
    }
}

// path in its folder resolved, its own name kept: a link at the name is a file of its own, which the
// updaters look at and never follow.
QString InResolvedFolder(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    return QDir(ResolvePath(info.path())).filePath(info.fileName());
}

// A please-wait window while a step runs, shown only over a visible main window.
class CPleaseWait final
{
public:
    CPleaseWait(IPackageProcessUi &ui, unsigned titleId, unsigned textId)
        : m_ui(ui)
        , m_shown(ui.IsMainWindowVisible())
    {
        if (m_shown)
            m_ui.ShowPleaseWait(LoadResString(titleId), LoadResString(textId));
    }
    ~CPleaseWait()
    {
        if (m_shown)
            m_ui.HidePleaseWait();
    }
    CPleaseWait(const CPleaseWait &) = delete;
    CPleaseWait &operator=(const CPleaseWait &) = delete;

private:
    IPackageProcessUi &m_ui;
    bool m_shown;
};

// Deletes a temporary file when it goes out of scope.
class CTempFileGuard final
{
public:
    explicit CTempFileGuard(QString path)
        : m_path(std::move(path))
    {
    }
    ~CTempFileGuard()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    CTempFileGuard(const CTempFileGuard &) = delete;
    CTempFileGuard &operator=(const CTempFileGuard &) = delete;

private:
    QString m_path;
};

} // namespace

// The message of a failed step with its fields; no message for a quiet stop.
struct CPackageProcessor::SFailure
{
    unsigned messageId = 0;
    QStringList args;

    bool Set(unsigned id, QStringList fields = {})
    {
        messageId = id;
        args = std::move(fields);
        return false;
    }
};

CPackageProcessor::CPackageProcessor(
    SUpdateEnvironment environment, IPackageProcessUi &ui, IPreUpdaterLauncher &launcher)
    : m_environment(std::move(environment))
    , m_ui(ui)
    , m_launcher(launcher)
    , m_checkDiskSpace(&CheckDiskSpace)
{
}

CPackageProcessor::~CPackageProcessor() = default;

bool CPackageProcessor::ProcessPackage(const SPackageSource &source, const QString &updaterArgs)
{
    DeleteArchive(); // of an earlier package that was not handed over
    m_archivePath.clear();
    m_newUpdaterPath.clear();
    // The switches are the caller's own: a word that is none refuses the update before the package is
    // touched.
    if (!CheckUpdaterArgs(updaterArgs))
        return false;
    // A work folder is stale only while neither updater program runs: the pre-updater works in one too.
    // So are the hand-over files of an earlier hand-over that never ran (its authentication was
    // cancelled) or whose updater was killed: a new hand-over takes the place of any that is pending.
    if (!IsMutexPresent(GetUpdateMutexNames().GetName(UpdateMutexKind::Updater))
        && !IsMutexPresent(GetUpdateMutexNames().GetName(UpdateMutexKind::PreUpdater))) {
        RemoveStaleWorkFolders(m_environment.tempFolder);
        for (const QString &folder : {m_environment.tempFolder, m_environment.updatesFolder})
            RemoveOwnFiles(ResolvePath(folder), &IsAnyHandOverTempName, ::geteuid());
    }
    // A package given by hand may be any file the user names: only a regular file of a package's size
    // is copied at all (the copy checks again, on what it opened).
    if (source.givenByHand && !CheckGivenFile(source.path))
        return false;
    // A package given by hand is measured itself: no manifest announced its size.
    const quint64 size =
        source.givenByHand ? quint64(std::max<qint64>(QFileInfo(source.path).size(), 0)) : source.announcedSize;
    // The archive is written in the updates folder: that is the volume that must hold the package.
    if (!IsDirectory(m_environment.updatesFolder) && CreateDirectoryTree(m_environment.updatesFolder) != 0) {
        Warn(IDS_UPDATES_FOLDER_FAILED, {});
        return false;
    }
    if (!m_checkDiskSpace(m_environment.updatesFolder, size / 1024, IDS_PACKAGE_TEMP_SPACE))
        return false;

    m_givenByHand = source.givenByHand;
    m_packagePath = source.path;
    m_availableVersion = source.availableVersion;
    m_signature.clear();

    SFailure failure;
    bool processed = false;
    {
        const CPleaseWait pleaseWait(m_ui, IDS_PROCESSING_UPDATE_TITLE, IDS_PROCESSING_UPDATE_TEXT);
        processed = Process(source, failure);
    }
    if (processed) {
        m_ready = true;
        return true;
    }
    if (failure.messageId != 0)
        Warn(failure.messageId, failure.args);
    DeleteArchive();
    return false;
}

bool CPackageProcessor::Process(const SPackageSource &source, SFailure &failure)
{
    // The hand-over files lie in the updates folder, where the updaters find them whatever temporary
    // folder each side has (pkexec gives root its own).
    // Named resolved, as everything handed over: the updaters take no path through a link.
    m_archivePath = CreateHandOverTempFile(ResolvePath(m_environment.updatesFolder), HandOverTempKind::Archive);
    if (m_archivePath.isEmpty())
        return failure.Set(IDS_PACKAGE_INVALID);
    QString reason;
    if (!CPackageCopier::Copy(source.path, m_archivePath, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason)) {
        qCWarning(lcUpdate) << "the package could not be copied:" << reason;
        return failure.Set(IDS_PACKAGE_UNREADABLE, {QDir::toNativeSeparators(source.path)});
    }
    // Nothing of the package is unscrambled, extracted or run before its copy proved genuine.
    if (!CheckSignatures(source, failure))
        return false;
    if (!CPackageCopier::UnscrambleFile(m_archivePath, CPackageCopier::DEFAULT_CHUNK_SIZE, &reason)) {
        qCWarning(lcUpdate) << "the package could not be unscrambled:" << reason;
        return failure.Set(IDS_PACKAGE_INVALID);
    }

    CZipArchive archive;
    if (!archive.Open(m_archivePath, false))
        return failure.Set(IDS_PACKAGE_INVALID);
    const QString indexPath = CreateUpdateTempFile(m_environment.tempFolder);
    const CTempFileGuard indexGuard(indexPath);
    const bool ready = ReadIndex(archive, indexPath, failure);
    archive.Close();
    return ready;
}

bool CPackageProcessor::CheckSignatures(const SPackageSource &source, SFailure &failure)
{
    const unsigned invalid =
        source.givenByHand ? IDS_PACKAGE_SIGNATURE_INVALID : IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID;
    std::optional<QByteArray> signature;
    const QString signatureSource = PackageSignaturePath(source.path);
    if (!source.packageSignature.isEmpty()) {
        signature = DecodeSignatureText(source.packageSignature, PACKAGE_SIGNATURE_BYTES);
        if (!signature)
            return failure.Set(invalid);
    } else {
        signature = ReadSignatureFile(signatureSource);
        if (!signature)
            return failure.Set(IDS_PACKAGE_SIGNATURE_MISSING, {QDir::toNativeSeparators(signatureSource)});
    }
    switch (VerifyFileSignature(m_archivePath, *signature, ReleasePublicKey())) {
    case SignatureCheck::Valid:
        m_signature = *signature;
        break;
    case SignatureCheck::Invalid:
        qCDebug(lcUpdate) << "package signature refused:" << source.path;
        return failure.Set(invalid);
    case SignatureCheck::Unreadable:
        return failure.Set(IDS_PACKAGE_UNREADABLE, {QDir::toNativeSeparators(source.path)});
    }
    // The manifest's digest stays as a second check of a downloaded package.
    if (!source.givenByHand) {
        QByteArray expected;
        std::optional<QByteArray> digest;
        try {
            digest = ComputeFileMD5(m_archivePath);
        } catch (const CFileException &) {
            return failure.Set(IDS_PACKAGE_UNREADABLE, {QDir::toNativeSeparators(source.path)});
        }
        if (!HexToBytesChecked(source.md5Signature, expected, kMd5Bytes) || expected.size() != kMd5Bytes || !digest
            || *digest != expected)
            return failure.Set(IDS_PACKAGE_DOWNLOAD_SIGNATURE_INVALID);
    }
    return true;
}

bool CPackageProcessor::ReadIndex(CZipArchive &archive, const QString &indexPath, SFailure &failure)
{
    if (indexPath.isEmpty() || archive.ExtractFile(PACKAGE_INDEX_FILE_NAME, {}, indexPath) != 0)
        return failure.Set(IDS_PACKAGE_EXTRACT_FAILED);
    const SPackageIndexResult read = ReadPackageIndex(indexPath);
    if (read.error == PackageIndexError::Unreadable)
        return failure.Set(IDS_PACKAGE_EXTRACT_FAILED);
    // Compared exactly: a product code in another case names another product.
    if (read.index.productCode != UPDATE_PRODUCT_CODE)
        return failure.Set(IDS_PACKAGE_NOT_FOR_PRODUCT);

    // The manifest is not signed, the package is: a downloaded package must itself be the newer
    // version its manifest announced, so that a genuine older package cannot be passed off as an update.
    if (!m_givenByHand) {
        if (read.index.version.isEmpty())
            return failure.Set(IDS_PACKAGE_INVALID);
        if (CompareVersionStrings(read.index.version, m_environment.installedVersion) != 1)
            return failure.Set(IDS_PACKAGE_NOT_NEWER, {read.index.version, m_environment.installedVersion});
        if (CompareVersionStrings(read.index.version, m_availableVersion) != 0)
            return failure.Set(IDS_PACKAGE_NOT_ANNOUNCED, {read.index.version, m_availableVersion});
    }
    if (!read.index.version.isEmpty())
        m_availableVersion = read.index.version;
    const int comparison = CompareVersionStrings(m_availableVersion, m_environment.installedVersion);
    if (m_givenByHand && m_ui.IsMainWindowVisible()
        && m_ui.ShowUpdateInformation(comparison, m_environment.installedVersion, m_availableVersion)
            != PromptButtons::IDYES)
        return false; // the user's answer: no message

    if (!TakeNewUpdater(archive, read.index.updaterVersion, read.index.updaterSource))
        return failure.Set(IDS_PACKAGE_EXTRACT_FAILED);
    return true;
}

bool CPackageProcessor::TakeNewUpdater(
    CZipArchive &archive, const QString &updaterVersion, const QString &updaterSource)
{
    if (updaterSource.isEmpty())
        return true;
    const QString installed = QDir(m_environment.programFolder).filePath(UPDATER_FILE_NAME);
    if (!updaterVersion.isEmpty()) {
        const int comparison = CompareFileVersion(updaterVersion, installed, u"FileVersion"_s);
        if (comparison == 0 || comparison == -1)
            return true; // the installed Updater is as new
    }
    const QString target =
        CreateHandOverTempFile(ResolvePath(m_environment.updatesFolder), HandOverTempKind::NewUpdater);
    if (target.isEmpty())
        return false;
    if (archive.ExtractFile(updaterSource + u'\\' + PACKAGE_UPDATER_ENTRY_NAME, {}, target) != 0) {
        QFile::remove(target);
        return false;
    }
    m_newUpdaterPath = target;
    return true;
}

bool CPackageProcessor::ConfirmInstall()
{
    if (m_ui.ConfirmInstall(UPDATE_PRODUCT_NAME_SHORT, m_availableVersion))
        return true;
    DeleteArchive();
    return false;
}

bool CPackageProcessor::LaunchUpdater(const QString &updaterArgs)
{
    if (!m_ready)
        return false;
    if (!CheckUpdaterArgs(updaterArgs)) {
        DeleteArchive();
        return false;
    }
    const QStringList switches = ParseUpdaterSwitches(updaterArgs, nullptr);

    // Every path is handed over resolved, as this user sees it: the updaters, which may run as root for
    // this user, take none through a link (a library or a home folder reached through one).
    SUpdaterIni ini;
    ini.archive = m_archivePath;
    if (!m_givenByHand)
        ini.dat = InResolvedFolder(m_packagePath);
    ini.currentVersion = m_environment.installedVersion;
    ini.packageVersion = m_availableVersion;
    ini.productCode = UPDATE_PRODUCT_CODE;
    ini.productNameShort = UPDATE_PRODUCT_NAME_SHORT;
    ini.productNameLong = UPDATE_PRODUCT_NAME_LONG;
    ini.parentModule = InResolvedFolder(m_environment.programPath);
    ini.libraryDir = m_environment.libraryFolder.isEmpty() ? QString() : ResolvePath(m_environment.libraryFolder);
    ini.SetOption(UpdaterOption::AllowRestrictedUsers, m_environment.allowRestrictedUsers ? 1 : 0);
    ini.SetOption(UpdaterOption::LaunchApp, m_ui.IsMainWindowVisible() ? 1 : 0);
    ini.newUpdater = m_newUpdaterPath;
    ini.packageSignature = EncodeSignatureText(m_signature);
    // Root, which the updaters may run as, must not guess where this user works.
    ini.session = CurrentUserSession();
    QString reason;
    const std::optional<QString> digest = ComputeArchiveDigest(m_archivePath);
    if (digest)
        ini.archiveDigest = *digest;
    else
        reason = u"the archive cannot be read"_s;
    if (!digest || !WriteUpdaterIni(QDir(m_environment.updatesFolder).filePath(UPDATER_INI_FILE_NAME), ini, &reason)) {
        qCWarning(lcUpdate) << "Updater.ini could not be written:" << reason;
        Warn(IDS_UPDATER_CONFIG_FAILED);
        DeleteArchive();
        return false;
    }

    // pkexec keeps the display only for the exact path the installed policy names: the installed
    // pre-updater, reached through no link. The updaters are told where the hand-over lies, since root
    // cannot find this user's settings by itself.
    const QString preUpdater = QDir(ResolvePath(m_environment.programFolder)).filePath(PRE_UPDATER_FILE_NAME);
    const QStringList arguments = switches + QStringList{kUpdatesDirSwitch, ResolvePath(m_environment.updatesFolder)};
    bool started = false;
    {
        std::optional<CPleaseWait> pleaseWait;
        if (m_launcher.NeedsAuthentication(preUpdater))
            pleaseWait.emplace(m_ui, IDS_STARTING_UPDATE_TITLE, IDS_STARTING_UPDATE_TEXT);
        started = m_launcher.Start(preUpdater, arguments);
    }
    const SElevatedRun run = m_launcher.LastElevatedRun();
    if (started) {
        // The run goes on by itself: the updaters wait for this program to end, so it ends all the same.
        if (run.end == ElevatedEnd::StillRunning)
            Tell(IDS_UPDATE_STILL_STARTING,
                {UPDATE_PRODUCT_NAME_SHORT,
                    QString::number(run.processId),
                    QFileInfo(run.command).fileName(),
                    QDir::toNativeSeparators(m_environment.updatesFolder)},
                PromptButtons::MB_ICONINFORMATION);
        return true;
    }
    DeleteArchive();
    // The hand-over is abandoned, and the user hears why the update did not come.
    if (run.end == ElevatedEnd::Refused) {
        // Nothing ran: Updater.ini goes too.
        QFile::remove(QDir(m_environment.updatesFolder).filePath(UPDATER_INI_FILE_NAME));
        Warn(IDS_UPDATE_NOT_AUTHORISED);
    } else if (run.end == ElevatedEnd::Failed) {
        Warn(IDS_UPDATE_NOT_INSTALLED, {PreUpdaterFailure(run.exitCode, m_environment.updatesFolder)});
    }
    return false;
}

bool CPackageProcessor::CheckGivenFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        Warn(IDS_PACKAGE_NOT_A_FILE, {QDir::toNativeSeparators(path)});
        return false;
    }
    if (info.size() > CPackageCopier::MAX_PACKAGE_BYTES) {
        Warn(IDS_PACKAGE_TOO_LARGE,
            {QDir::toNativeSeparators(path), u"%1 MB"_s.arg(CPackageCopier::MAX_PACKAGE_BYTES >> 20)});
        return false;
    }
    return true;
}

bool CPackageProcessor::CheckUpdaterArgs(const QString &updaterArgs)
{
    QStringList unknown;
    ParseUpdaterSwitches(updaterArgs, &unknown);
    if (unknown.isEmpty())
        return true;
    QStringList known;
    for (int id = 0; id < UPDATER_OPTION_COUNT; ++id)
        known.append(u"/"_s + UpdaterOptionName(id));
    Warn(IDS_UPDATER_ARGS_UNKNOWN, {unknown.first(), known.join(u", "_s)});
    return false;
}

void CPackageProcessor::DeleteArchive()
{
    m_ready = false;
    for (const QString &path : {m_archivePath, m_newUpdaterPath}) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            QFile::remove(path);
    }
}
