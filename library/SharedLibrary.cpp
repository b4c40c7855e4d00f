/*
 * Gives access to the shared library folder and its configuration file. StartRequest copies the
 * paths into a request that a worker fills in, and EndAccess copies the finished readout into the
 * object's fields. Access does both and waits in between, while BeginAccess leaves the call of
 * EndAccess to its caller. Other methods read and write the configuration file directly, without
 * the worker. The current object and the password cache are shared by the whole process and
 * guarded by one mutex.
 */
#include "library/SharedLibrary.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

#include "core/records/AppInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPassword.h"
#include "library/LibraryPaths.h"
#include "library/Logging.h"
#include "library/SharedLibraryMounts.h"
#include "library/SharedLibraryRequest.h"
#include "library/SharedLibraryUi.h"
#include "platform/profile/Profile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_REQUEST_PENDING = 894;
constexpr unsigned IDS_NO_COMMENTS = 891;
constexpr int VALUE_BUFFER = 255;

std::mutex g_mutex; // guards the two below
CSharedLibrary *g_current = nullptr;
QString g_passwordCache = SharedLibPasswordPlaceholder();

// How long Access waits before the wait dialog shows; -1 without limit.
int WaitBeforeDialog(int mode)
{
    switch (mode) {
    case CSharedLibrary::MODE_CHECK:
        return 750;
    case CSharedLibrary::MODE_WRITE:
        return 250;
    case CSharedLibrary::MODE_DOWNLOAD_DIALOG:
        return 0;
    // The other modes, MODE_BACKGROUND among them, wait for the worker without a limit.
    default:
        return -1;
    }
}

QString WithoutTrailingSlash(QString folder)
{
    // The size check keeps a lone "/" intact; "/srv/lib/" becomes "/srv/lib". Only one separator
    // is removed.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace

// The newest object becomes the current one; an earlier one lives on until its owner releases it.
// The caller owns the result and hands it back to ReleaseSharedLibrary.
CSharedLibrary *CreateSharedLibrary()
{
    auto *library = new CSharedLibrary;
    std::lock_guard lock(g_mutex);
    g_current = library;
    return library;
}

void ReleaseSharedLibrary(CSharedLibrary *library)
{
    delete library;
}

CSharedLibrary *GetCurrentSharedLibrary()
{
    std::lock_guard lock(g_mutex);
    return g_current;
}

QString SharedLibPasswordPlaceholder()
{
    return QString(31, u'*');
}

QString GetSharedLibPasswordCache()
{
    std::lock_guard lock(g_mutex);
    return g_passwordCache;
}

void SetSharedLibPasswordCache(const QString &password)
{
    std::lock_guard lock(g_mutex);
    g_passwordCache = password;
}

void ResetSharedLibPasswordCache()
{
    SetSharedLibPasswordCache(SharedLibPasswordPlaceholder());
}

CSharedLibrary::~CSharedLibrary()
{
    if (m_request) {
        // The worker goes on with the request alone; nobody listens to it any more.
        m_request->DetachListeners();
        m_request->RequestStop();
    }
    std::lock_guard lock(g_mutex);
    // Releasing an older object must not unset a newer one that has taken its place.
    if (g_current == this)
        g_current = nullptr;
}

// Clears what the last request read. The catalogues and the path override are left alone, so a
// request without a scan keeps the earlier catalogues.
void CSharedLibrary::Reset()
{
    m_result = 0;
    m_errorText.clear();
    m_password.clear();
    m_lastUpdate = 0;
    m_lastUpdateUser.clear();
    m_lastUpdateComments.clear();
}

bool CSharedLibrary::IsBusy() const
{
    // A request that has finished but was not yet collected by EndAccess does not count as busy,
    // so a new one may replace it.
    return m_request && !m_request->IsFinished();
}

bool CSharedLibrary::StartRequest(int mode, bool showErrors, bool connect, bool scan, std::function<void()> onFinished)
{
    if (IsBusy()) {
        if (showErrors)
            PromptMessage(IDS_REQUEST_PENDING, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return false;
    }
    Reset();
    ISharedLibraryUi &ui = GetSharedLibraryUi();
    m_statusTextChanged = false;
    if (mode != MODE_BACKGROUND) {
        // Without a status text there is nothing to put back, and m_statusTextChanged stays false.
        // Otherwise EndAccess, or Access when cancelled, restores the saved text.
        if (const std::optional<QString> status = ui.GetStatusText()) {
            m_savedStatusText = *status;
            m_statusTextChanged = true;
            ui.SetStatusText(u"Accessing Shared Library..."_s);
        }
    }
    // Everything the worker needs is read here, on the caller's thread: the worker touches no
    // setting, no LibConfig.dat and nothing of this object.
    auto request = std::make_shared<CSharedLibRequest>();
    request->configPath = GetConfigFilePath();
    request->remoteName = GetRemoteName();
    request->localFolder = GetLibraryFolder();
    request->connect = connect;
    request->scan = scan;
    // Set before the worker starts, so that even a very quick finish reaches the listener.
    if (onFinished)
        request->SetFinishedListener(std::move(onFinished));
    // The object counts as busy from here on, before the worker exists.
    m_request = request;
    ++m_requestCount;
    StartSharedLibWorker(std::move(request));
    return true;
}

bool CSharedLibrary::BeginAccess(int mode, bool showErrors, bool connect, bool scan, std::function<void()> onFinished)
{
    return StartRequest(mode, showErrors, connect, scan, std::move(onFinished));
}

// Until the request has finished this returns m_result unchanged, which is 0 since StartRequest
// called Reset. The readout is not touched before then because the worker may still be filling it
// in.
int CSharedLibrary::EndAccess()
{
    if (!m_request || !m_request->IsFinished())
        return m_result;
    SSharedLibReadout &out = m_request->readout;
    m_result = out.result;
    m_errorText = out.errorText;
    m_password = out.password;
    m_lastUpdate = out.lastUpdate;
    m_lastUpdateUser = out.lastUpdateUser;
    m_lastUpdateComments = out.lastUpdateComments;
    if (out.scanned) {
        m_sharedCatalog = out.sharedCatalog;
        m_localCatalog = out.localCatalog;
    }
    // Found again through the share the folder's mount came from: that place is the folder now.
    if (!out.foundFolder.isEmpty() && m_pathOverride.isEmpty())
        SetPath(out.foundFolder, false);
    if (m_statusTextChanged) {
        GetSharedLibraryUi().SetStatusText(m_savedStatusText);
        m_statusTextChanged = false;
    }
    return m_result;
}

// Blocks the caller, first silently for the time the mode allows and then in the wait dialog. True
// only when the request finished with a result above 0.
bool CSharedLibrary::Access(int mode, bool showErrors, bool connect, bool scan)
{
    if (!StartRequest(mode, showErrors, connect, scan, nullptr))
        return false;
    // An own reference keeps the request alive while the dialog runs, whatever happens to
    // m_request meanwhile.
    const std::shared_ptr<CSharedLibRequest> request = m_request;
    bool finished = request->WaitFor(WaitBeforeDialog(mode));
    if (!finished)
        finished = GetSharedLibraryUi().RunWaitDialog(*request);
    if (!finished) {
        // Cancelled: the worker ends in its own time and nothing it reads is shown.
        request->RequestStop();
        if (m_statusTextChanged) {
            GetSharedLibraryUi().SetStatusText(m_savedStatusText);
            m_statusTextChanged = false;
        }
        return false;
    }
    if (EndAccess() > 0)
        return true;
    if (showErrors)
        GetPromptService().MessageBox(m_errorText, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    return false;
}

QString CSharedLibrary::GetPath() const
{
    return m_pathOverride.isEmpty() ? GetSharedLibraryStoredPath() : m_pathOverride;
}

// A temporary folder lives only in this object, and an empty one lifts the override again. A
// permanent one clears the override and goes to the stored settings.
void CSharedLibrary::SetPath(const QString &folder, bool temporary)
{
    if (temporary) {
        m_pathOverride = folder;
        return;
    }
    m_pathOverride.clear();
    const QString path = WithoutTrailingSlash(folder);
    // A network share path already names its source; for other folders the source is looked up and
    // stored beside the path.
    const QString remote = IsNetworkSharePath(path) ? QString() : NetworkSourceOfPath(path);
    QString reason;
    if (!StoreSharedLibraryPath(path, remote, &reason))
        qCWarning(lcLibrary) << "the shared library's folder could not be stored:" << reason;
}

QString CSharedLibrary::GetRemoteName() const
{
    // The stored remote name belongs to the stored path, so it must not be used with an override.
    return m_pathOverride.isEmpty() ? GetSharedLibraryRemoteName() : QString();
}

QString CSharedLibrary::ReadConfigValue(const QString &section, const QString &key, const QString &defaultValue) const
{
    return ReadProfileString(
        GetConfigFilePath(), section, key, defaultValue, VALUE_BUFFER, CProfileFile::MAX_SETTINGS_FILE_SIZE);
}

bool CSharedLibrary::WriteConfigValue(const QString &section, const QString &key, const QString &text, QString *reason)
{
    const QString path = GetConfigFilePath();
    if (path.isEmpty()) {
        if (reason)
            *reason = u"No shared library folder is set."_s;
        return false;
    }
    // Done before the write, which a read-only file would otherwise refuse.
    ClearReadOnlyAttribute(path);
    return WriteProfileString(path, section, key, text, reason, CProfileFile::MAX_SETTINGS_FILE_SIZE);
}

bool CSharedLibrary::WriteConfigNumber(
    const QString &section, const QString &key, quint32 number, bool asTimeStamp, QString *reason)
{
    QString text = QString::number(number);
    // The readable time is only an addition: 0 is written as "0 (None)". ReadLastUpdate relies on
    // the space after the number.
    if (asTimeStamp)
        text += u" ("_s + (number == 0 ? u"None"_s : FormatSharedLibTimeStamp(number)) + u')';
    return WriteConfigValue(section, key, text, reason);
}

// m_password holds the encoded form; false means that none is set, and password is then left as it
// was.
bool CSharedLibrary::GetPassword(QString &password) const
{
    if (m_password.isEmpty())
        return false;
    password = DecodeLibraryPassword(m_password);
    return true;
}

void CSharedLibrary::SetPassword(const QString *password)
{
    // Upper-cased before encoding, so the original case is lost and GetPassword returns capitals.
    // Null clears the password.
    m_password = password ? EncodeLibraryPassword(password->toUpper()) : QString();
}

bool CSharedLibrary::WritePassword(QString *reason)
{
    return WriteConfigValue(u"Settings"_s, u"Password"_s, m_password, reason);
}

void CSharedLibrary::ReadPassword()
{
    m_password = ReadConfigValue(u"Settings"_s, u"Password"_s);
}

void CSharedLibrary::ReadLastUpdate()
{
    // Takes the text before the first space, so "1200 (...)" gives 1200. A missing or unreadable
    // value gives 0, which counts as no update.
    m_lastUpdate = ReadConfigValue(u"LastUpdate"_s, u"TimeStamp"_s).section(u' ', 0, 0).toUInt();
    m_lastUpdateUser = ReadConfigValue(u"LastUpdate"_s, u"User"_s);
    m_lastUpdateComments = ReadConfigValue(u"LastUpdate"_s, u"Comments"_s).replace(u"<CRLF>"_s, u"\n"_s);
}

bool CSharedLibrary::WriteConfigFile(bool storePassword, const QString &password, QString *reason)
{
    int major = 0;
    int minor = 0;
    int build = 0;
    GetAppInfo().GetVersionInfo(nullptr, &major, &minor, &build, nullptr, nullptr, nullptr);
    const QString general = u"General"_s;
    const QString created = u"Created"_s;
    bool ok = WriteConfigValue(general, u"Description"_s, SharedLibConfigDescription(), reason);
    // The call stands before "&& ok" so that each value is still attempted after an earlier one
    // failed.
    ok = WriteConfigValue(general, u"Company"_s, u"Tarrowmere"_s, reason) && ok;
    ok = WriteConfigValue(general, u"Web"_s, u"https://www.tarrowmere.com"_s, reason) && ok;
    ok = WriteConfigValue(general, u"Email"_s, u"support@tarrowmere.com"_s, reason) && ok;
    ok = WriteConfigValue(created, u"User"_s, GetUserAndComputerName(), reason) && ok;
    ok = WriteConfigValue(created, u"Version"_s, u"%1.%2.%3"_s.arg(major).arg(minor).arg(build), reason) && ok;
    ok = WriteConfigNumber(created, u"TimeStamp"_s, GetCurrentSharedLibTimeStamp(), true, reason) && ok;
    // Without storePassword the password is cleared and written empty, replacing one the file held
    // before.
    SetPassword(storePassword ? &password : nullptr);
    ok = WritePassword(reason) && ok;
    return ok;
}

bool CSharedLibrary::WriteLastUpdate(const QString &comments, QString *reason)
{
    const quint32 stamp = GetCurrentSharedLibTimeStamp();
    const QString user = GetUserAndComputerName();
    QString stored = comments;
    // The pairs go first, or a stray "\r" would remain. "a\r\nb" and "a\nb" both become
    // "a<CRLF>b", which keeps the value on one line; ReadLastUpdate turns the marks back into
    // "\n".
    stored.replace(u"\r\n"_s, u"<CRLF>"_s).replace(u'\n', u"<CRLF>"_s);
    const QString section = u"LastUpdate"_s;
    // Stops at the first failure, and the fields below change only when all three values were
    // written. The file may then already hold the new time stamp.
    if (!WriteConfigNumber(section, u"TimeStamp"_s, stamp, true, reason)
        || !WriteConfigValue(section, u"User"_s, user, reason)
        || !WriteConfigValue(section, u"Comments"_s, stored, reason))
        return false;
    m_lastUpdate = stamp;
    m_lastUpdateUser = user;
    m_lastUpdateComments = comments;
    return true;
}

bool CSharedLibrary::DeleteConfigFile(QString *reason)
{
    const QString path = GetConfigFilePath();
    // A file that is not there counts as deleted.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    ClearReadOnlyAttribute(path);
    QFile file(path);
    if (file.remove())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

QString CSharedLibrary::GetLastUpdateText() const
{
    return m_lastUpdate == 0 ? u"Not Available"_s : FormatSharedLibTimeStamp(m_lastUpdate);
}

QString CSharedLibrary::GetComments() const
{
    return m_lastUpdateComments.isEmpty() ? LoadResString(IDS_NO_COMMENTS) : m_lastUpdateComments;
}

// -2 without a known update, 1 when it is newer than the installed one or none was installed, 0
// when equal, -1 when older. An update of 200 against an installed 150 gives 1.
int CSharedLibrary::CompareInstallTime() const
{
    if (m_lastUpdate == 0)
        return -2;
    const quint32 installed = GetSharedLibraryTimeStamp();
    if (installed == 0 || m_lastUpdate > installed)
        return 1;
    return m_lastUpdate == installed ? 0 : -1;
}

int CSharedLibrary::CompareNotifyTime() const
{
    const quint32 notified = GetSharedLibraryNotifyTimeStamp();
    // A stored stamp of 0 means no notification yet and gives 1, whatever m_lastUpdate holds;
    // there is no -2 here.
    if (notified == 0 || m_lastUpdate > notified)
        return 1;
    return m_lastUpdate == notified ? 0 : -1;
}
