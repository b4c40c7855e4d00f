#pragma once

#include <QString>

#include <memory>

#include "platform/http/HttpDownload.h"
#include "update/Manifest.h"
#include "update/UpdateConfig.h"

class CNamedMutex;

// What the offer of an update shows.
struct SUpdateOffer
{
    QString productName;
    QString availableVersion;
    QString installedVersion;
    QString infoUrl;
    QString releaseNotes;
    QString rtfReleaseNotes;
    quint32 packageSize = 0;
};

// The windows the product updater shows: the program's in update/ui, fakes in tests.
class IProductUpdateWindows
{
public:
    virtual ~IProductUpdateWindows() = default;

    struct SDownloadResult
    {
        bool succeeded = false;
        int errorCode = 0; // 0 after a cancel
        int errorDetail = 0;
        QString errorDescription;
    };
    // The download dialog over request, with title as its caption; compact shows only the progress bar.
    virtual SDownloadResult RunDownload(const SHttpDownloadRequest &request, const QString &title, bool compact) = 0;
    // "Product Updates" with the description of a failed download.
    virtual void ShowDownloadFailed(const QString &description) = 0;
    // "Product Update Available"; true for "Update Now".
    virtual bool OfferUpdate(const SUpdateOffer &offer) = 0;
};

// The product update client: reads the update configuration, checks the update site's manifest for a
// newer version, offers it and downloads its package into the updates folder. All of it runs on the
// user-interface thread; downloads run through the windows' download dialog.
class CProductUpdater
{
public:
    static constexpr char16_t VERSION_FOLDER[] = u"9.0";
    // A manifest is a few lines of text; a longer body is no manifest.
    static constexpr qint64 MAX_MANIFEST_BYTES = 1 << 20;

    // productCode: the installation's; programFolder: where UpdateCfg.ini lies.
    CProductUpdater(QString productCode, QString programFolder);
    ~CProductUpdater();
    CProductUpdater(const CProductUpdater &) = delete;
    CProductUpdater &operator=(const CProductUpdater &) = delete;

    void SetWindows(IProductUpdateWindows *windows) { m_windows = windows; }
    // The folder whose UpdateCfg.ini the next check reads (tests point it at a folder of their own).
    void SetProgramFolder(const QString &folder) { m_programFolder = folder; }

    // The built-in addresses and connection settings, then UpdateCfg.ini over them.
    void InitUrls();
    void ResetManifest();

    // Downloads and reads the manifest; true when it was valid, whether or not an update is available.
    // The time of the last check (settings 49 and 50) changes after a valid manifest. A failed download
    // of a check the user asked for (explicitCheck) is shown in the failure dialog; one of an automatic
    // check is shown nowhere and stored as the time of the last check (setting 49 only). An invalid
    // manifest gives message 588 and changes no setting.
    bool CheckForUpdate(bool explicitCheck = true);
    // The offer when an update is available; true for "Update Now".
    bool OfferUpdate();
    // Brings the package into the updates folder; true when it is there. A package of the right size
    // and digest already there is used as it is; a smaller one is continued where it broke off.
    bool DownloadUpdate();

    // The file's MD5 digest equals the one that signature encodes.
    static bool VerifySignature(const QString &file, const QString &signature);
    bool AcquireDownloadMutex();
    void ReleaseDownloadMutex();
    // Opens an http or https page with the desktop's browser after the current event; other
    // addresses are not opened.
    static void OpenUrlAsync(const QString &url);

    // The name the package keeps in the updates folder, taken from the last part of its address;
    // empty when that part is no plain file name (a separator, "." or "..", a control character).
    static QString PackageFileName(const QString &url);

    bool IsUpdateAvailable() const { return m_updateAvailable; }
    const SManifest &GetManifest() const { return m_manifest; }
    const SUpdateConfig &GetConfig() const { return m_config; }
    const QString &GetProductCode() const { return m_productCode; }
    const QString &GetProgramFolder() const { return m_programFolder; }
    QString GetConfigurationPath() const;
    QString GetUpdatesFolder() const;
    const QString &GetPackagePath() const { return m_packagePath; }
    bool IsPackageGivenByHand() const { return m_packageGivenByHand; }
    SUpdateOffer MakeOffer() const;

private:
    bool EnsureUpdatesFolder() const;
    IProductUpdateWindows::SDownloadResult RunDownload(SHttpDownloadRequest request, unsigned titleId, bool compact);

    QString m_productCode;
    QString m_programFolder;
    IProductUpdateWindows *m_windows = nullptr;
    SUpdateConfig m_config;
    SManifest m_manifest;
    bool m_updateAvailable = false;
    bool m_packageGivenByHand = false;
    QString m_packagePath;
    std::unique_ptr<CNamedMutex> m_downloadMutex;
};

// The process-wide product updater, made on first use for this installation.
CProductUpdater &GetProductUpdater();
