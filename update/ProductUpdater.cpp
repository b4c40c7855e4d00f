#include "update/ProductUpdater.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "core/crypto/HexText.h"
#include "core/crypto/Md5.h"
#include "core/formats/VersionInfo.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/services/UpdateMutexNames.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileUtils.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/shell/ShellOpen.h"
#include "update/DiskSpace.h"
#include "update/PartialPackage.h"
#include "update/ProductIdentity.h"
#include "update/ProductUpdaterLogging.h"
#include "update/UpdateFolders.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

namespace Settings {
    constexpr int UPDATES_LAST_CHECK = 49;
    constexpr int UPDATES_FIRST_CHECK = 50;
    constexpr int LIBRARY_PATH = 100;
} // namespace Settings

constexpr unsigned IDS_MANIFEST_INVALID = 588;
constexpr unsigned IDS_DOWNLOAD_DISK_SPACE = 592;
constexpr unsigned IDS_DOWNLOADING_UPDATE = 593;
constexpr unsigned IDS_UPDATE_IN_PROGRESS = 587;
constexpr unsigned IDS_PACKAGE_ALREADY_THERE = 600;
constexpr unsigned IDS_CHECKING_FOR_UPDATES = 601;
constexpr unsigned IDS_CREATING_UPDATES_FOLDER_FAILED = 733;

constexpr qsizetype MD5_SIZE = 16;

// A new empty file with a private name in the temporary folder; empty when none can be made.
QString MakeTemporaryFile()
{
    return CreateUpdateTempFile(QDir::tempPath());
}

bool IsHttpAddress(const QString &url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

} // namespace

CProductUpdater::CProductUpdater(QString productCode, QString programFolder)
    : m_productCode(std::move(productCode))
    , m_programFolder(std::move(programFolder))
{
    ResetManifest();
    InitUrls();
}

CProductUpdater::~CProductUpdater() = default;

QString CProductUpdater::GetConfigurationPath() const
{
    return QDir(m_programFolder).filePath(u"UpdateCfg.ini"_s);
}

QString CProductUpdater::GetUpdatesFolder() const
{
    return ::GetUpdatesFolder(GetSettingsStore().GetText(Settings::LIBRARY_PATH), m_programFolder);
}

void CProductUpdater::InitUrls()
{
    m_config = DefaultUpdateConfig(QString(UPDATE_PRODUCT_NAME_SHORT).toLower().replace(u' ', u'_'),
        QString::fromUtf16(VERSION_FOLDER),
        u"full"_s);
    ReadUpdateConfig(GetConfigurationPath(), m_config);
}

void CProductUpdater::ResetManifest()
{
    m_manifest = {};
    m_updateAvailable = false;
}

IProductUpdateWindows::SDownloadResult CProductUpdater::RunDownload(
    SHttpDownloadRequest request, unsigned titleId, bool compact)
{
    if (!m_windows) {
        IProductUpdateWindows::SDownloadResult result;
        result.errorCode = 4; // nothing can run the transfer
        return result;
    }
    return m_windows->RunDownload(request, LoadResString(titleId), compact);
}

bool CProductUpdater::CheckForUpdate(bool explicitCheck)
{
    InitUrls();
    const QString manifestFile = MakeTemporaryFile();
    if (manifestFile.isEmpty())
        return false;
    SHttpDownloadRequest request = MakeDownloadRequest(m_config, m_config.manifestUrl, manifestFile);
    request.maxBytes = MAX_MANIFEST_BYTES;
    const IProductUpdateWindows::SDownloadResult download = RunDownload(request, IDS_CHECKING_FOR_UPDATES, true);
    // A check the user asked for tells why it failed. An automatic one says nothing and counts as made,
    // so that a machine without network, or behind a network's sign-in page, is not told so at every
    // start.
    const auto automaticCheckFailed = [] {
        const int now = int(QDateTime::currentSecsSinceEpoch());
        GetSettingsStore().SetValue(Settings::UPDATES_LAST_CHECK, &now, nullptr);
        return false;
    };
    if (!download.succeeded) {
        QFile::remove(manifestFile);
        if (!explicitCheck)
            return automaticCheckFailed();
        if (download.errorCode != 0 && m_windows)
            m_windows->ShowDownloadFailed(download.errorDescription);
        return false;
    }

    ResetManifest();
    SManifest manifest;
    const bool valid = ReadManifest(manifestFile, m_productCode, manifest);
    QFile::remove(manifestFile);
    if (!valid) {
        if (!explicitCheck)
            return automaticCheckFailed();
        PromptMessage(IDS_MANIFEST_INVALID, MB_OK);
        return false;
    }
    m_manifest = manifest;
    m_updateAvailable = CompareVersionStrings(m_manifest.version, UPDATE_INSTALLED_VERSION) == 1;

    const int now = int(QDateTime::currentSecsSinceEpoch());
    const int checked = 1;
    GetSettingsStore().SetValue(Settings::UPDATES_LAST_CHECK, &now, nullptr);
    GetSettingsStore().SetValue(Settings::UPDATES_FIRST_CHECK, &checked, nullptr);

    if (!m_updateAvailable && !m_manifest.noUpdateUrl.isEmpty())
        OpenUrlAsync(m_manifest.noUpdateUrl);
    else if (!m_manifest.alwaysUrl.isEmpty())
        OpenUrlAsync(m_manifest.alwaysUrl);
    return true;
}

SUpdateOffer CProductUpdater::MakeOffer() const
{
    return {UPDATE_PRODUCT_NAME_SHORT,
        m_manifest.version,
        UPDATE_INSTALLED_VERSION,
        m_manifest.infoUrl,
        m_manifest.releaseNotes,
        m_manifest.rtfReleaseNotes,
        m_manifest.packageSize};
}

bool CProductUpdater::OfferUpdate()
{
    return m_updateAvailable && m_windows && m_windows->OfferUpdate(MakeOffer());
}

bool CProductUpdater::EnsureUpdatesFolder() const
{
    const QString folder = GetUpdatesFolder();
    if (IsDirectory(folder) || CreateDirectoryTree(folder) == 0)
        return true;
    PromptMessage(IDS_CREATING_UPDATES_FOLDER_FAILED, MB_OK | MB_ICONINFORMATION);
    return false;
}

QString CProductUpdater::PackageFileName(const QString &url)
{
    // The last segment as the server names it: an encoded "/" inside it is part of the name, and
    // refused with it.
    const QString path = QUrl(url).path(QUrl::FullyEncoded);
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8());
    // "." and ".." name folders, and a leading "." hides the file.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'\\') || name.contains(u'/'))
        return {};
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return {};
    }
    return name;
}

bool CProductUpdater::DownloadUpdate()
{
    m_packageGivenByHand = false;
    if (!EnsureUpdatesFolder())
        return false;
    const QString folder = GetUpdatesFolder();
    if (!CheckDiskSpace(folder, m_manifest.packageSize / 1024, IDS_DOWNLOAD_DISK_SPACE))
        return false;

    m_packagePath.clear();
    if (const QString name = PackageFileName(m_manifest.updateUrl); !name.isEmpty())
        m_packagePath = QDir(folder).filePath(name);
    else
        m_packagePath = CreateUpdateTempFile(folder); // where the updaters find it, whatever TMPDIR is
    if (m_packagePath.isEmpty())
        return false;

    // A package left by an earlier attempt (or placed by an administrator) is used when it is whole,
    // continued when it is known to be the start of this package, and fetched again otherwise.
    const QFileInfo existing(m_packagePath);
    const qint64 size = existing.exists() ? existing.size() : 0;
    if (size == qint64(m_manifest.packageSize) && VerifySignature(m_packagePath, m_manifest.signature)) {
        ForgetPartialPackage(m_packagePath);
        PromptMessage(IDS_PACKAGE_ALREADY_THERE, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    const SPackageIdentity identity{m_manifest.updateUrl, m_manifest.packageSize, m_manifest.signature};

    if (!AcquireDownloadMutex()) {
        PromptMessage(IDS_UPDATE_IN_PROGRESS, MB_OK | MB_ICONWARNING);
        return false;
    }
    SHttpDownloadRequest request = MakeDownloadRequest(m_config, m_manifest.updateUrl, m_packagePath);
    request.resume = IsStartOfPackage(m_packagePath, identity);
    // Nothing past the size the manifest announced is taken, before any check of what came.
    request.maxBytes = m_manifest.packageSize;
    // Without its record a part of this download could not be continued later: it would start again.
    if (!RememberPartialPackage(m_packagePath, identity))
        qCInfo(lcProductUpdater) << "no record kept of the package being downloaded";
    const IProductUpdateWindows::SDownloadResult download = RunDownload(request, IDS_DOWNLOADING_UPDATE, false);
    ForgetPartialPackage(m_packagePath);
    ReleaseDownloadMutex();
    if (download.succeeded)
        return true;
    if (download.errorCode != 0 && m_windows)
        m_windows->ShowDownloadFailed(download.errorDescription);
    QFile::remove(m_packagePath);
    return false;
}

bool CProductUpdater::VerifySignature(const QString &file, const QString &signature)
{
    if (file.isEmpty() || signature.isEmpty())
        return false;
    QByteArray expected;
    if (!HexToBytesChecked(signature, expected, MD5_SIZE) || expected.size() != MD5_SIZE)
        return false;
    try {
        const std::optional<QByteArray> digest = ComputeFileMD5(file);
        return digest && *digest == expected;
    } catch (const std::exception &) {
        return false;
    }
}

bool CProductUpdater::AcquireDownloadMutex()
{
    const QString name = GetUpdateMutexNames().GetName(UpdateMutexKind::Download);
    if (IsMutexPresent(name))
        return false;
    m_downloadMutex = CreateOpenMutex(false, name);
    return m_downloadMutex != nullptr;
}

void CProductUpdater::ReleaseDownloadMutex()
{
    m_downloadMutex.reset();
}

void CProductUpdater::OpenUrlAsync(const QString &url)
{
    // The address comes from the downloaded manifest: only web pages open, never asking the user.
    if (!IsHttpAddress(url)) {
        qCInfo(lcProductUpdater) << "page of the manifest not opened: not an http or https address";
        return;
    }
    QTimer::singleShot(0, [url] {
        if (!GetShellOpener().Open(url, [](const QString &) { return false; }))
            qCInfo(lcProductUpdater) << "the page of the manifest could not be opened";
    });
}

CProductUpdater &GetProductUpdater()
{
    static CProductUpdater updater(UPDATE_PRODUCT_CODE, GetProgramFolder());
    return updater;
}
