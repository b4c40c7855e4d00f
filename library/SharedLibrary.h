#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "library/LibraryCatalog.h"
#include "library/SharedLibraryConfig.h"

class CSharedLibRequest;

// A shared library: a folder (a network mount or any folder) holding checklists, risk scoring
// systems and "qvslib.cfg". Every use creates its own object with CreateSharedLibrary and hands it
// back with ReleaseSharedLibrary. One request runs at a time, on a worker thread; the caller waits a
// little and then shows the wait dialog. The worker reads and writes only the request's own state
// (CSharedLibRequest, shared between the two), never this object, so an object released while its
// worker still runs goes at once and the worker finishes on its own.
class CSharedLibrary
{
public:
    // Modes of Access: how long the caller waits before the wait dialog shows.
    enum : int
    {
        MODE_BACKGROUND = 0, // status checks: no status-bar text, waits without limit
        MODE_CHECK = 1, // 750 ms
        MODE_DOWNLOAD_DIALOG = 2, // the wait dialog at once
        MODE_WRITE = 4, // 250 ms
    };

    CSharedLibrary(const CSharedLibrary &) = delete;
    CSharedLibrary &operator=(const CSharedLibrary &) = delete;
    ~CSharedLibrary();

    // Runs one request and waits for it (see the class comment). Errors are shown only with
    // showErrors; a cancelled wait gives false without a message.
    bool Access(int mode, bool showErrors, bool connect, bool scan);
    // The same request without waiting: onFinished runs on the worker thread when it ends (post
    // from it to the caller's thread), then the caller calls EndAccess there. False (with string 894
    // when showErrors) while another request runs.
    bool BeginAccess(int mode, bool showErrors, bool connect, bool scan, std::function<void()> onFinished);
    // Takes over what the finished request read; the request's result.
    int EndAccess();
    bool IsBusy() const;
    // Counts the requests started: an object shared by two windows tells each whether the request
    // that just ended for it is still the object's last one, whose results EndAccess reads.
    unsigned GetRequestCount() const { return m_requestCount; }

    // Result of the last request: > 0 success, 0 folder not found, -1 failure, -2 invalid file.
    int GetResult() const { return m_result; }
    const QString &GetErrorText() const { return m_errorText; }

    QString GetPath() const;
    // With temporary only the override; otherwise stores Path and RemoteName in LibConfig.dat.
    void SetPath(const QString &folder, bool temporary);
    void SetPathOverride(const QString &folder) { m_pathOverride = folder; }
    // LibConfig's RemoteName while no override is set; empty otherwise.
    QString GetRemoteName() const;
    QString GetConfigFilePath() const { return MakeSharedLibConfigPath(GetPath()); }

    // Reads "qvslib.cfg" in the shared folder; writes clear its read-only state first.
    QString ReadConfigValue(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool WriteConfigValue(const QString &section, const QString &key, const QString &text, QString *reason = nullptr);
    bool WriteConfigNumber(
        const QString &section, const QString &key, quint32 number, bool asTimeStamp, QString *reason = nullptr);

    // The administrative password: empty text means none.
    bool GetPassword(QString &password) const;
    void SetPassword(const QString *password);
    bool WritePassword(QString *reason = nullptr);
    void ReadPassword();
    void ReadLastUpdate();

    // A new configuration file; every write is attempted, true when all succeeded.
    bool WriteConfigFile(bool storePassword, const QString &password, QString *reason = nullptr);
    // Marks the library for update with a new stamp, this user and the comments.
    bool WriteLastUpdate(const QString &comments, QString *reason = nullptr);
    bool DeleteConfigFile(QString *reason = nullptr);

    quint32 GetLastUpdateStamp() const { return m_lastUpdate; }
    QString GetLastUpdateText() const;
    QString GetComments() const;
    const QString &GetLastUpdateUser() const { return m_lastUpdateUser; }

    // -2 no update information, 1 newer than installed (or never installed), 0 same, -1 older.
    int CompareInstallTime() const;
    int CompareNotifyTime() const;

    // Copies what changed in the shared library into the local library and reports it.
    bool DownloadUpdate();
    // Copies the named items from the local library into the shared library (the caller has checked
    // access and the password); the copy engine's result word.
    unsigned Upload(const QStringList &checklists, const QStringList &riskSystems);
    bool MarkForUpdate(QString &callerPassword);
    // reason: the message number table of dialog 705 (0-6, other).
    bool CheckAdminPassword(int reason, QString &callerPassword, bool cacheForSession);

    // The catalogues the last scanning request filled.
    CLibraryCatalog &GetSharedCatalog() { return m_sharedCatalog; }
    CLibraryCatalog &GetLocalCatalog() { return m_localCatalog; }

    void Reset();

private:
    friend CSharedLibrary *CreateSharedLibrary();
    friend void ReleaseSharedLibrary(CSharedLibrary *library);
    CSharedLibrary() { Reset(); }

    bool StartRequest(int mode, bool showErrors, bool connect, bool scan, std::function<void()> onFinished);

    std::shared_ptr<CSharedLibRequest> m_request; // the last request started; busy until it ends
    unsigned m_requestCount = 0;
    QString m_savedStatusText;
    bool m_statusTextChanged = false;
    int m_result = 0;
    QString m_errorText;
    QString m_pathOverride;
    QString m_password; // stored form
    CLibraryCatalog m_sharedCatalog;
    CLibraryCatalog m_localCatalog;
    quint32 m_lastUpdate = 0;
    QString m_lastUpdateComments;
    QString m_lastUpdateUser;
};

// A new object, which becomes the current one.
CSharedLibrary *CreateSharedLibrary();
// Deletes the object (a running worker finishes on its own and touches nothing of it).
void ReleaseSharedLibrary(CSharedLibrary *library);
// The object created last, while it exists.
CSharedLibrary *GetCurrentSharedLibrary();

// The program-wide password cache: starts as a placeholder no password can equal.
QString GetSharedLibPasswordCache();
void SetSharedLibPasswordCache(const QString &password);
void ResetSharedLibPasswordCache();
// 31 characters, one more than a password edit takes.
QString SharedLibPasswordPlaceholder();

// The start-up check: when the association and its automatic check are on, looks quietly for an update
// marked since the last one installed or declined, and offers it.
void CheckSharedLibraryAtStartup();

// The counts that the completion dialog shows after a download.
struct SSharedLibDoneCounts
{
    unsigned result = 0; // the copy engine's result word
    int checklists = 0; // C: needed copying
    int riskSystems = 0; // R
    int copiedChecklists = 0; // of C, by the copy's result lists (pictures are not counted)
    int copiedRiskSystems = 0;
    int skippedChecklists = 0; // SC from the engine's skipped list
    int skippedRiskSystems = 0; // SR
    int localChecklists = 0; // LC: only in the local library
    int localRiskSystems = 0; // LR

    // After a cancel the items the engine never reached count as skipped (the later kind first).
    void CountUnreachedAsSkipped();
};

// Whether the comparison of a download wants the shared file copied: no local match, another
// modification time (whole seconds) or another size (low 32 bits).
bool SharedLibItemNeedsCopy(
    const QDateTime &sharedTime, qint64 sharedSize, const QDateTime *localTime, qint64 localSize);
