#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/services/StringTable.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/ExpectWarning.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/UpdateTestSupport.h"
#include "ui/MessageBoxPrompt.h"
#include "update/PreUpdaterLauncher.h"
#include "update/StringIds.h"
#include "update/UpdaterIni.h"
#include "update/ui/UpdateApplyDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateInfoDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

// An installation that needs another user's rights: the pre-updater is always started through the
// system's authentication, here a stand-in for pkexec.
class CElevatedLauncher final : public IPreUpdaterLauncher
{
public:
    explicit CElevatedLauncher(const QString &pkexec)
        : m_pkexec(pkexec)
    {
    }
    bool Start(const QString &program, const QStringList &arguments) override
    {
        return m_pkexec.StartAsUser(u"root"_s, program, arguments);
    }
    bool AuthenticationRefused() const override { return m_pkexec.AuthenticationRefused(); }

private:
    CPkexecLauncher m_pkexec;
};

class UpdateAuthenticationFrameTest : public ProgramTestBase
{
protected:
    // Check for Product Updates, Manual, the package, Yes to its information and OK to the last
    // confirmation, as the user goes through them.
    void InstallByHand(const QString &package)
    {
        CScopedScriptedDocViewUi fileDialogs;
        fileDialogs.fileNames << package;
        QAction *action = OpenMenuCommand(*Frame(), PRODUCT_UPDATES);
        ASSERT_TRUE(action);
        OnNextModal<CUpdateOptionsDlg>([](CUpdateOptionsDlg *options) {
            OnNextModal<CUpdateApplyDlg>([](CUpdateApplyDlg *apply) {
                OnNextModal<CUpdateInfoDlg>([](CUpdateInfoDlg *information) {
                    OnNextModal<CUpdateConfirmDlg>([](CUpdateConfirmDlg *confirm) {
                        FindControl<QPushButton>(confirm, CUpdateConfirmDlg::IDOK)->click();
                    });
                    FindControl<QPushButton>(information, CUpdateInfoDlg::IDYES)->click();
                });
                FindControl<QPushButton>(apply, CUpdateApplyDlg::IDYES)->click();
            });
            FindControl<QPushButton>(options, CUpdateOptionsDlg::IDC_MANUAL)->click();
        });
        action->trigger();
    }
};

// The system asks for a password before the update runs with the installation's rights. When the user
// cancels that question or the system refuses, nothing was installed: the user is told so, the program
// stays open, and nothing of the abandoned hand-over stays behind, Updater.ini included.
TEST_F(UpdateAuthenticationFrameTest, CancelledOrRefusedAuthenticationIsToldAndLeavesNoHandOver)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString updates = QDir(library).filePath(u"../Updates"_s);
    const QString package = m_folder.filePath(u"q912.dat"_s);
    QString reason;
    ASSERT_TRUE(BuildTestPackage(package, u"9.1.2"_s, {}, &reason)) << reason.toStdString();
    const QString tmp = m_folder.filePath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(tmp));
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));

    Start({});
    // The message boxes are the program's own, shown over its window.
    CMessageBoxPrompt messageBoxes(u"quillestra"_s);
    IPromptService *scripted = InstallPromptService(&messageBoxes);
    const struct
    {
        const char *label;
        QByteArray script;
    } cases[] = {
        {"dismissed", "exit 126"},
        {"not authorised", "exit 127"},
        {"no pkexec", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString pkexec = m_folder.filePath(u"pkexec"_s);
        QFile::remove(pkexec);
        if (!c.script.isEmpty()) {
            QFile stand(pkexec);
            ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
            stand.write("#!/bin/sh\n" + c.script + "\n");
            stand.close();
            QFile::setPermissions(pkexec, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const CExpectWarning expected(u"the pre-updater did not run"_s);
        CElevatedLauncher launcher(pkexec);
        m_services->GetUpdateHandOver().SetLauncher(&launcher);

        QString shown;
        OnNextModal<QMessageBox>([&](QMessageBox *box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        ASSERT_NO_FATAL_FAILURE(InstallByHand(package));

        EXPECT_EQ(shown, LoadResString(IDS_UPDATE_NOT_AUTHORISED).replace(u"\\n"_s, u"\n"_s));
        EXPECT_FALSE(QFileInfo::exists(QDir(updates).filePath(u"Updater.ini"_s)));
        EXPECT_EQ(QDir(tmp).entryList(QDir::Files), QStringList());
        EXPECT_TRUE(Frame()->isEnabled());
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_TRUE(QFileInfo::exists(package));
        m_services->GetUpdateHandOver().SetLauncher(nullptr);
    }
    InstallPromptService(scripted);
    qputenv("TMPDIR", previousTemp);
}

} // namespace
