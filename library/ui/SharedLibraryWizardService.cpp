#include "library/ui/SharedLibraryWizardService.h"

#include <QPointer>
#include <QTimer>

#include "library/SharedLibrary.h"
#include "library/ui/SharedLibraryWizard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int REASON_REPLACE = 6;
// How often a status check looks whether the object's running request has ended.
constexpr int RETRY_MS = 50;

} // namespace

CSharedLibWizardService::CSharedLibWizardService(CSharedLibrary &library)
    : m_library(library)
{
}

void CSharedLibWizardService::SetPathOverride(const QString &folder)
{
    m_library.SetPathOverride(folder);
}

bool CSharedLibWizardService::DeleteConfigFile(QString *reason)
{
    return m_library.DeleteConfigFile(reason);
}

bool CSharedLibWizardService::WriteConfigFile(bool storePassword, const QString &password, QString *reason)
{
    return m_library.WriteConfigFile(storePassword, password, reason);
}

bool CSharedLibWizardService::WriteLastUpdate(const QString &comments, QString *reason)
{
    return m_library.WriteLastUpdate(comments, reason);
}

SSharedLibStatus CSharedLibWizardService::ReadStatus()
{
    SSharedLibStatus status;
    status.result = m_library.EndAccess();
    status.errorText = m_library.GetErrorText();
    status.lastUpdate = m_library.GetLastUpdateText();
    if (!m_library.GetLastUpdateUser().isEmpty())
        status.lastUpdate += u" by "_s + m_library.GetLastUpdateUser();
    return status;
}

void CSharedLibWizardService::CheckStatus(const QString &folder, std::function<void(const SSharedLibStatus &)> done)
{
    StartCheck(++m_checks, folder, std::move(done));
}

void CSharedLibWizardService::StartCheck(
    int check, const QString &folder, std::function<void(const SSharedLibStatus &)> done)
{
    if (check != m_checks)
        return;
    // The object is the configuration dialog's, which may still be checking its own folder: this
    // check starts once that request has ended, so that it reads this folder.
    if (m_library.IsBusy()) {
        QTimer::singleShot(RETRY_MS, this, [this, check, folder, done] { StartCheck(check, folder, done); });
        return;
    }
    m_library.SetPathOverride(folder);
    QPointer<CSharedLibWizardService> self(this);
    // The worker reports on its own thread; the status is read back on this one, while the service
    // still exists.
    auto finished = [self, check, folder, done] {
        QMetaObject::invokeMethod(
            self.data(),
            [self, check, folder, done] {
                if (!self || check != self->m_checks)
                    return;
                // Another request of the object started before this one's results were read.
                if (self->m_library.GetRequestCount() != self->m_request)
                    return self->StartCheck(check, folder, done);
                done(self->ReadStatus());
            },
            Qt::QueuedConnection);
    };
    m_library.BeginAccess(CSharedLibrary::MODE_BACKGROUND, false, false, false, finished);
    m_request = m_library.GetRequestCount();
}

bool CSharedLibWizardService::CheckReplacePassword(const QString &folder)
{
    m_library.SetPathOverride(folder);
    m_library.ReadPassword();
    // Not cached: the password of a library about to be replaced is of no use afterwards. The folder
    // stays the object's until the question is answered: a password reset there goes to that library.
    QString caller = SharedLibPasswordPlaceholder();
    const bool given = m_library.CheckAdminPassword(REASON_REPLACE, caller, false);
    m_library.SetPathOverride(QString());
    return given;
}

bool RunSharedLibWizard(CSharedLibrary &library, QWidget *parent, QString &folder)
{
    CSharedLibWizardService service(library);
    CSharedLibWizard wizard(service, parent);
    if (!wizard.Run())
        return false;
    folder = wizard.Choices().folder;
    return true;
}
