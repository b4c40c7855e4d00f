#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/wait.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/services/StringTable.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/update/UpdateTestSupport.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ProgressDlg.h"
#include "update/FolderWithoutLinks.h"
#include "update/HandOverTempFiles.h"
#include "update/PreUpdaterLauncher.h"
#include "update/ProgramLayout.h"
#include "update/StringIds.h"
#include "update/UpdaterIni.h"
#include "update/ui/UpdateApplyDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateInfoDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

// Counts the events of a type that reach a widget while counting() holds.
class CEventCounter final : public QObject
{
public:
    CEventCounter(QWidget *widget, QEvent::Type type, std::function<bool()> counting)
        : m_type(type)
        , m_counting(std::move(counting))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type && m_counting())
            ++count;
        return false;
    }
    int count = 0;

private:
    QEvent::Type m_type;
    std::function<bool()> m_counting;
};

// An installation that needs another user's rights: the pre-updater is always started through the
// system's authentication, here a stand-in for pkexec.
class CElevatedLauncher final : public IPreUpdaterLauncher
{
public:
    explicit CElevatedLauncher(const QString &pkexec, std::chrono::milliseconds wait = CPkexecLauncher::DEFAULT_WAIT)
        : m_pkexec(pkexec, wait)
    {
    }
    bool NeedsAuthentication(const QString &) const override { return true; }
    bool Start(const QString &program, const QStringList &arguments) override
    {
        m_last = m_pkexec.RunAsUser(u"root"_s, program, arguments);
        return m_last.end == ElevatedEnd::Ran || m_last.end == ElevatedEnd::StillRunning;
    }
    SElevatedRun LastElevatedRun() const override { return m_last; }

private:
    CPkexecLauncher m_pkexec;
    SElevatedRun m_last;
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

    // A stand-in for pkexec in the test's folder that runs script.
    QString WriteStandIn(const QByteArray &script)
    {
        const QString pkexec = m_folder.filePath(u"pkexec"_s);
        QFile::remove(pkexec);
        QFile stand(pkexec);
        if (!stand.open(QIODevice::WriteOnly))
            return {};
        stand.write("#!/bin/sh\n" + script + "\n");
        stand.close();
        QFile::setPermissions(pkexec, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return pkexec;
    }

    // The message the program's own message box showed, with its line breaks.
    static QString Message(unsigned id, const QStringList &fields)
    {
        return FillPrintfFields(LoadResString(id), fields).replace(u"\\n"_s, u"\n"_s);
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
        const QString pkexec = c.script.isEmpty() ? m_folder.filePath(u"none"_s) : WriteStandIn(c.script);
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

// pkexec runs exactly the installed pre-updater, reached through no link, and hands it the updates
// folder after the switches. When the pre-updater ends without starting the updater (-1, 255 as pkexec
// hands it on: it found no hand-over), the user hears so and why, the program stays open, and the
// archive goes.
TEST_F(UpdateAuthenticationFrameTest, PreUpdaterThatInstallsNothingIsToldAndTheProgramStaysOpen)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString updates = QDir::cleanPath(QDir(library).filePath(u"../Updates"_s));
    const QString package = m_folder.filePath(u"q912.dat"_s);
    QString reason;
    ASSERT_TRUE(BuildTestPackage(package, u"9.1.2"_s, {}, &reason)) << reason.toStdString();
    const QString arguments = m_folder.filePath(u"arguments"_s);
    const QString pkexec = WriteStandIn("printf '%s\\n' \"$@\" > '" + QFile::encodeName(arguments) + "'; exit 255");
    ASSERT_FALSE(pkexec.isEmpty());

    Start({});
    CMessageBoxPrompt messageBoxes(u"quillestra"_s);
    IPromptService *scripted = InstallPromptService(&messageBoxes);
    const CExpectWarning expected(u"the pre-updater did not run"_s);
    CElevatedLauncher launcher(pkexec);
    m_services->GetUpdateHandOver().SetLauncher(&launcher);
    QString shown;
    OnNextModal<QMessageBox>(
        [&](QMessageBox *box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        2000);
    ASSERT_NO_FATAL_FAILURE(InstallByHand(package));

    EXPECT_EQ(shown,
        Message(IDS_UPDATE_NOT_INSTALLED,
            {FillPrintfFields(LoadResString(IDS_REASON_NO_HAND_OVER), {QDir::toNativeSeparators(updates)})}));
    // Not closing as after a hand-over, which takes no command from the moment it succeeded.
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_TRUE(Frame()->isVisible());
    for (const QString &name : QDir(updates).entryList(QDir::Files))
        EXPECT_FALSE(IsAnyHandOverTempName(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(package));

    QFile passed(arguments);
    ASSERT_TRUE(passed.open(QIODevice::ReadOnly));
    const QString programFolder = ResolvePath(UpdaterProgramsFolder(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(QString::fromLocal8Bit(passed.readAll()).split(u'\n', Qt::SkipEmptyParts),
        (QStringList{u"--user"_s,
            u"root"_s,
            programFolder + u"/trevalon"_s,
            u"/UpdatesDir"_s,
            QFileInfo(updates).canonicalFilePath()}));
    m_services->GetUpdateHandOver().SetLauncher(nullptr);
    InstallPromptService(scripted);
}

// A pkexec that does not return (a password nobody types, a pre-updater that hangs) does not freeze the
// program: the windows are drawn under the please-wait window while it runs, and once the wait gives up
// the user hears that the update goes on, as which process and where its result will be. The program
// then ends as after a hand-over, since the updaters wait for it to end; the run is not stopped.
TEST_F(UpdateAuthenticationFrameTest, PkexecThatDoesNotReturnLeavesTheWindowsDrawnAndIsTold)
{
    const QString library = UseSampleChecklist();
    ASSERT_FALSE(library.isEmpty());
    const QString updates = QDir::cleanPath(QDir(library).filePath(u"../Updates"_s));
    const QString package = m_folder.filePath(u"q912.dat"_s);
    QString reason;
    ASSERT_TRUE(BuildTestPackage(package, u"9.1.2"_s, {}, &reason)) << reason.toStdString();
    const QString pidFile = m_folder.filePath(u"pid"_s);
    const QString pkexec = WriteStandIn("echo $$ > '" + QFile::encodeName(pidFile) + "'; exec sleep 60");
    ASSERT_FALSE(pkexec.isEmpty());

    Start({});
    CMessageBoxPrompt messageBoxes(u"quillestra"_s);
    IPromptService *scripted = InstallPromptService(&messageBoxes);
    const CExpectWarning expected(u"the pre-updater has not ended"_s);
    CElevatedLauncher launcher(pkexec, std::chrono::milliseconds(2000));
    m_services->GetUpdateHandOver().SetLauncher(&launcher);

    // While pkexec runs: the please-wait window, modal, and the main window drawn again when asked.
    QPointer<CProgressDlg> wait;
    QStringList waitShown;
    int paintsWhileWaiting = 0;
    CEventCounter paints(Frame(), QEvent::Paint, [&] { return wait && wait->isVisible(); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (wait)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // The package's own check shows a please-wait window first, for as long as it takes.
            if (auto *dialog = qobject_cast<CProgressDlg *>(window);
                dialog && dialog->isVisible() && dialog->GetTitle() == LoadResString(IDS_STARTING_UPDATE_TITLE)) {
                wait = dialog;
                waitShown << dialog->GetTitle() << dialog->GetText();
                EXPECT_EQ(QApplication::activeModalWidget(), dialog);
                Frame()->update();
            }
        }
    });
    watch.start(50);
    QString shown;
    OnNextModal<QMessageBox>(
        [&](QMessageBox *box) {
            paintsWhileWaiting = paints.count;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        2000);
    ASSERT_NO_FATAL_FAILURE(InstallByHand(package));
    watch.stop();

    EXPECT_EQ(
        waitShown, (QStringList{LoadResString(IDS_STARTING_UPDATE_TITLE), LoadResString(IDS_STARTING_UPDATE_TEXT)}));
    EXPECT_GT(paintsWhileWaiting, 0);
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(written.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(shown,
        Message(IDS_UPDATE_STILL_STARTING,
            {u"quillestra"_s, QString::number(pid), u"pkexec"_s, QDir::toNativeSeparators(updates)}));
    // The run is still there, with the hand-over it may yet install.
    EXPECT_EQ(::kill(pid, 0), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(updates).filePath(u"Updater.ini"_s)));
    EXPECT_FALSE(Frame()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame()->isVisible(); }, 5000));

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    m_services->GetUpdateHandOver().SetLauncher(nullptr);
    InstallPromptService(scripted);
}

} // namespace
