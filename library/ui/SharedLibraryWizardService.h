#pragma once

#include <QObject>

#include "library/SharedLibraryWizard.h"

class CSharedLibrary;
class QWidget;

// The wizard's view of a shared-library object: the association pane's status check on the object's
// worker, the password of a library that is to be replaced, and the creation's writes.
class CSharedLibWizardService final : public QObject, public ISharedLibWizardService
{
    Q_OBJECT

public:
    explicit CSharedLibWizardService(CSharedLibrary &library);

    void SetPathOverride(const QString &folder) override;
    bool DeleteConfigFile(QString *reason) override;
    bool WriteConfigFile(bool storePassword, const QString &password, QString *reason) override;
    bool WriteLastUpdate(const QString &comments, QString *reason) override;
    void CheckStatus(const QString &folder, std::function<void(const SSharedLibStatus &)> done) override;
    bool CheckReplacePassword(const QString &folder) override;

private:
    void StartCheck(int check, const QString &folder, std::function<void(const SSharedLibStatus &)> done);
    SSharedLibStatus ReadStatus();

    CSharedLibrary &m_library;
    int m_checks = 0; // status checks asked for; only the last one goes on
    unsigned m_request = 0; // the object's request of the last check
};

// Runs the wizard on library (the configuration dialog's object): true when it ended with Finish,
// and then folder is the shared library's folder.
bool RunSharedLibWizard(CSharedLibrary &library, QWidget *parent, QString &folder);
