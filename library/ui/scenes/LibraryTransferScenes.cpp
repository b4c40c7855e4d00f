// The pictures of the library transfer dialogs, their entry dialogs and every pane of the shared
// library wizard, over a library of the scene's own.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/RenameBackupDlg.h"
#include "library/ui/SharedLibraryWizard.h"
#include "library/ui/SharedLibraryWizardPanes.h"
#include "library/ui/scenes/SceneChecklistLibrary.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SCENE_BACKUP = u"2025-Mar-10 17-45 Backup"_s;

// Copies of the library's files in a folder of their own (a backup or a shared library).
void CopyLibraryInto(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    for (const QString &name : names) {
        QFile::copy(GetLibraryFolder() + u'/' + name, folder + u'/' + name);
        QFile copy(folder + u'/' + name);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(SCENE_FILE_TIME.addDays(-4), QFileDevice::FileModificationTime);
    }
}

// Lets the dialog fill its lists, which it does once it shows.
QImage GrabLoaded(QDialog &dialog, int focusId = 0)
{
    if (auto *help = qobject_cast<CHelpDialog *>(&dialog))
        help->EnsureInitialized();
    QCoreApplication::processEvents();
    return GrabWidget(dialog, {}, focusId ? FindControlById(&dialog, focusId) : nullptr);
}

QImage Transfer(unsigned templateId, const std::function<void(CLibraryTransferDlg &)> &prepare = {})
{
    CSceneChecklistLibrary library(true);
    CopyLibraryInto(GetLibraryBackupFolder() + u'/' + SCENE_BACKUP, {u"Machinery.qvd"_s, u"Two Factor.rmd"_s});
    CLibraryTransferDlg dialog(templateId, true);
    if (prepare)
        prepare(dialog);
    dialog.EnsureInitialized();
    if (auto *name = qobject_cast<QLineEdit *>(FindControlById(&dialog, CLibraryTransferDlg::IDC_BACKUP_NAME)))
        name->setText(u"2025-Mar-14 09-30 Backup"_s);
    return GrabLoaded(dialog);
}

// The wizard's service for the pictures: a shared library that answers at once and writes nothing.
class CSceneWizardService final : public ISharedLibWizardService
{
public:
    void SetPathOverride(const QString &) override { }
    bool DeleteConfigFile(QString *) override { return true; }
    bool WriteConfigFile(bool, const QString &, QString *) override
    {
        if (onWrite)
            onWrite();
        return true;
    }
    bool WriteLastUpdate(const QString &, QString *) override { return true; }
    void CheckStatus(const QString &, std::function<void(const SSharedLibStatus &)> done) override
    {
        SSharedLibStatus status;
        status.result = 1;
        status.lastUpdate = u"3/14/25 9:30 AM by admin on SERVER"_s;
        done(status);
    }
    bool CheckReplacePassword(const QString &) override { return true; }

    std::function<void()> onWrite;
};

QImage WizardPane(int index, const std::function<void(CSharedLibWizard &)> &prepare = {})
{
    CSceneChecklistLibrary library(true);
    QTemporaryDir server;
    CSceneWizardService service;
    CSharedLibWizard wizard(service);
    wizard.EnsureInitialized();
    wizard.Choices().folder = server.filePath(u"qvSharedLib"_s);
    QImage during;
    if (index == 9) {
        // The creation runs as soon as its pane shows: its picture is taken while it runs.
        service.onWrite = [&wizard, &during] { during = GrabWidget(wizard); };
        wizard.SetActivePage(index);
        const QDeadlineTimer deadline(10000);
        while (during.isNull() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return during;
    }
    wizard.SetActivePage(index);
    if (prepare)
        prepare(wizard);
    return GrabWidget(wizard);
}

void RegisterLibraryTransferScenes(CSceneRegistry &registry)
{
    registry.Add(u"library-management-359"_s, [](const SSceneContext &) {
        CLibraryMgmtDlg dialog(CLibraryMgmtDlg::IDD_LIBRARY);
        return GrabLoaded(dialog);
    });
    registry.Add(u"library-shared-management-703"_s, [](const SSceneContext &) {
        CLibraryMgmtDlg dialog(CLibraryMgmtDlg::IDD_SHARED);
        return GrabLoaded(dialog);
    });
    registry.Add(u"library-rename-backup-653"_s, [](const SSceneContext &) {
        CRenameBackupDlg dialog(SCENE_BACKUP, {SCENE_BACKUP});
        return GrabLoaded(dialog);
    });
    registry.Add(u"library-transfer-backup-650"_s, [](const SSceneContext &) { return Transfer(650); });
    registry.Add(u"library-transfer-restore-651"_s, [](const SSceneContext &) { return Transfer(651); });
    registry.Add(u"library-transfer-export-652"_s, [](const SSceneContext &) { return Transfer(652); });
    registry.Add(u"library-transfer-upload-701"_s, [](const SSceneContext &) {
        QTemporaryDir shared;
        return Transfer(701, [&shared](CLibraryTransferDlg &dialog) { dialog.SetSharedLibrary(shared.path(), {}); });
    });
    registry.Add(u"library-transfer-download-702"_s, [](const SSceneContext &) {
        QTemporaryDir shared;
        return Transfer(702, [&shared](CLibraryTransferDlg &dialog) {
            CopyLibraryInto(shared.path(), {u"Machinery.qvd"_s, u"Robot cells.qvd"_s, u"Three Factor.rmd"_s});
            dialog.SetSharedLibrary(shared.path(), {});
        });
    });
    registry.Add(u"library-transfer-delete-local-only-727"_s, [](const SSceneContext &) {
        return Transfer(727, [](CLibraryTransferDlg &dialog) {
            CLibraryCatalog localOnly(GetLibraryFolder());
            localOnly.Refresh();
            localOnly.RemoveChecklist(u"Machinery"_s);
            dialog.SetCatalog(localOnly);
        });
    });

    registry.Add(u"shared-library-wizard-overview-718"_s, [](const SSceneContext &) { return WizardPane(0); });
    registry.Add(u"shared-library-wizard-association-719"_s, [](const SSceneContext &) {
        return WizardPane(1, [](CSharedLibWizard &wizard) {
            if (auto *pane = qobject_cast<CSharedLibPaneAssoc *>(wizard.GetPage(1)))
                pane->SetFolder(u"/srv/shares/qvSharedLib"_s);
        });
    });
    registry.Add(u"shared-library-wizard-associated-717"_s, [](const SSceneContext &) { return WizardPane(2); });
    registry.Add(u"shared-library-wizard-creation-720"_s, [](const SSceneContext &) { return WizardPane(3); });
    registry.Add(u"shared-library-wizard-location-722"_s, [](const SSceneContext &) {
        return WizardPane(4, [](CSharedLibWizard &wizard) {
            if (auto *pane = qobject_cast<CSharedLibPaneLocation *>(wizard.GetPage(4)))
                pane->SetChosenFolder(u"/srv/shares"_s);
        });
    });
    registry.Add(u"shared-library-wizard-checklists-712"_s, [](const SSceneContext &) { return WizardPane(5); });
    registry.Add(u"shared-library-wizard-risk-systems-713"_s, [](const SSceneContext &) { return WizardPane(6); });
    registry.Add(u"shared-library-wizard-password-721"_s, [](const SSceneContext &) { return WizardPane(7); });
    registry.Add(u"shared-library-wizard-completing-723"_s, [](const SSceneContext &) { return WizardPane(8); });
    registry.Add(u"shared-library-wizard-progress-714"_s, [](const SSceneContext &) { return WizardPane(9); });
    registry.Add(u"shared-library-wizard-error-724"_s, [](const SSceneContext &) { return WizardPane(10); });
    registry.Add(u"shared-library-wizard-created-715"_s, [](const SSceneContext &) { return WizardPane(11); });
}

const CSceneRegistration registration(&RegisterLibraryTransferScenes);

} // namespace
