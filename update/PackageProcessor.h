#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CZipArchive;
class IPreUpdaterLauncher;

// Where the product updater stands when a package is to be processed. The product updater fills it
// (reading UpdateCfg.ini again first when the package was given by hand).
struct SUpdateEnvironment
{
    QString updatesFolder; // GetUpdatesFolder
    QString tempFolder; // where the archive and the other temporary files go
    QString programPath; // the running executable
    QString programFolder; // holds the updater and trevalon programs
    QString libraryFolder; // setting 100
    QString installedVersion;
    bool allowRestrictedUsers = false; // UpdateCfg.ini [General] AllowRestrictedUsers
};

// The package to process.
struct SPackageSource
{
    QString path; // the package file (.dat)
    bool givenByHand = false; // chosen by the user or named with "ApplyUpdate"; else downloaded
    // From the manifest of the last check, for a downloaded package:
    QString md5Signature; // [Product] Signature: the MD5 digest as hex with check byte
    QString packageSignature; // [Product] PackageSignature: the Ed25519 signature as hex with check byte
    QString availableVersion; // [Versions] Product
    quint32 announcedSize = 0; // [Product] Size, 0 when no manifest was read
};

// The windows processing and hand-over ask for; the product updater's window side provides them.
class IPackageProcessUi
{
public:
    virtual ~IPackageProcessUi() = default;

    // The main window exists and is shown: only then are the please-wait window and the questions
    // shown, and the program is started again after the update.
    virtual bool IsMainWindowVisible() const = 0;
    // The text-only please-wait window (no Cancel, no Pause) while a package is processed.
    virtual void ShowPleaseWait(const QString &title, const QString &text) = 0;
    virtual void HidePleaseWait() = 0;
    // "Product Update Information" on a package given by hand; comparison is -1 when the package is
    // older than the installation, 0 the same, 1 newer. Returns IDYES, IDNO or IDOK.
    virtual int ShowUpdateInformation(int comparison, const QString &installed, const QString &package) = 0;
    // "Confirm Product Update" with the short product name and the version to be installed; true for OK.
    virtual bool ConfirmInstall(const QString &productName, const QString &version) = 0;
};

// Prepares a package in hand and hands it over to the updater programs: processing (checks, the
// unscrambled archive, the index, a newer Updater), the user's last confirmation, and the hand-over
// (Updater.ini, starting the pre-updater). The apply step calls ProcessPackage, ConfirmInstall when
// the main window is visible, then LaunchUpdater, and ends the program after a successful hand-over.
//
// Every package, downloaded or given by hand, must carry a detached signature made with the release's
// key (PackageSignature.h): it is checked before anything in the package is unscrambled, copied or
// run, and a downloaded package's MD5 must also match its manifest. Each failure tells the user
// (through the prompt service) and deletes the archive; the package file itself stays.
class CPackageProcessor
{
public:
    CPackageProcessor(SUpdateEnvironment environment, IPackageProcessUi &ui, IPreUpdaterLauncher &launcher);
    ~CPackageProcessor();
    CPackageProcessor(const CPackageProcessor &) = delete;
    CPackageProcessor &operator=(const CPackageProcessor &) = delete;

    // True when the package is ready to hand over; false after telling the user, or quietly when the
    // user declined the package's information. updaterArgs (see LaunchUpdater) are checked first.
    // A downloaded package must state its own version, newer than the installation and the one its
    // manifest announced.
    bool ProcessPackage(const SPackageSource &source, const QString &updaterArgs = {});
    // The last confirmation; Cancel deletes the archive.
    bool ConfirmInstall();
    // Writes Updater.ini and starts the pre-updater with the updater switches of updaterArgs
    // ("/Silent /LaunchApp", the "UpdaterArgs" text of the command line), each one argument. A word
    // that is no updater switch refuses the hand-over with a message. True when the pre-updater started;
    // false at once when no package is ready (not processed, or its archive deleted since).
    bool LaunchUpdater(const QString &updaterArgs);

    // Deletes the archive and the new Updater taken from the package when they exist (after a failure
    // or a cancel outside this class).
    void DeleteArchive();

    // The disk-space check of processing (CheckDiskSpace unless replaced, as tests do).
    using DiskSpaceCheck = std::function<bool(const QString &folder, quint64 kilobytes, unsigned messageId)>;
    void SetDiskSpaceCheck(DiskSpaceCheck check) { m_checkDiskSpace = std::move(check); }

    const SUpdateEnvironment &GetEnvironment() const { return m_environment; }
    const QString &GetPackagePath() const { return m_packagePath; }
    const QString &GetArchivePath() const { return m_archivePath; }
    // The package's [General] Version, or the manifest's version when the index gives none.
    const QString &GetAvailableVersion() const { return m_availableVersion; }
    // The newer Updater taken out of the package; empty when the installed one stays.
    const QString &GetNewUpdaterPath() const { return m_newUpdaterPath; }
    bool IsGivenByHand() const { return m_givenByHand; }

private:
    struct SFailure;
    static bool CheckUpdaterArgs(const QString &updaterArgs);
    static bool CheckGivenFile(const QString &path);
    bool Process(const SPackageSource &source, SFailure &failure);
    bool CheckSignatures(const SPackageSource &source, SFailure &failure);
    bool ReadIndex(CZipArchive &archive, const QString &indexPath, SFailure &failure);
    bool TakeNewUpdater(CZipArchive &archive, const QString &updaterVersion, const QString &updaterSource);

    SUpdateEnvironment m_environment;
    IPackageProcessUi &m_ui;
    IPreUpdaterLauncher &m_launcher;
    DiskSpaceCheck m_checkDiskSpace;
    bool m_givenByHand = false;
    bool m_ready = false; // processed, and the archive not deleted since
    QString m_packagePath;
    QString m_archivePath;
    QString m_availableVersion;
    QString m_newUpdaterPath;
    QByteArray m_signature; // the package's, handed on so that the updaters can check the archive again
};
