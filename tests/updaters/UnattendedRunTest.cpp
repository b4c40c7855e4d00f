// The updater programs over their real windows, started as pkexec starts them when its action does
// not keep the display: no DISPLAY, no WAYLAND_DISPLAY, no XAUTHORITY, no XDG_CONFIG_HOME, and, run as
// root, PKEXEC_UID naming the plain user who asked. Nobody can see a window then: every run ends by
// itself, tells what it would have shown on standard error, and records in History.log what the
// updater did.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"
#include "updaters/UnattendedUpdaterUi.h"
#include "updaters/UpdaterRun.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kOld = "old contents\n";
const QByteArray kNew = "new contents\n";
constexpr int kRunLimitMilliseconds = 30000;

enum class HandOverKind
{
    Complete,
    ArchiveMissing,
    NewUpdaterMissing,
    TargetNotWritable,
    Nothing,
};

struct SCase
{
    const char *label;
    HandOverKind kind;
    int trevalonExit;
    std::optional<int> history; // the result History.log records; nothing when the updater does not run
    const char *told; // the start of what is told on standard error; empty when nothing is
};

const SCase kCases[] = {
    {"Success", HandOverKind::Complete, 0, 0, ""},
    {"MissingArchive", HandOverKind::ArchiveMissing, 0, -3, "The specified update package does not exist."},
    {"MissingNewUpdater",
        HandOverKind::NewUpdaterMissing,
        -5,
        std::nullopt,
        "An error occurred while processing the update package. The new updater"},
    {"TargetCannotBeWritten",
        HandOverKind::TargetNotWritable,
        0,
        -12,
        "An error occurred while processing the update package. One or more required target directories"},
    {"NothingHandedOver", HandOverKind::Nothing, -1, std::nullopt, "There is no update to install:"},
};

void PrintTo(const SCase &testCase, std::ostream *out)
{
    *out << testCase.label;
}

struct SEnded
{
    bool ended = false; // trevalon and what it started ended by themselves within the limit
    int exitCode = -1000; // trevalon's
    QString told; // standard error of trevalon and of the updater it starts
};

class UnattendedPrograms : public UpdaterProcessTest
{
protected:
    UnattendedPrograms()
    {
        for (const auto &[name, built] : {std::pair{u"updater"_s, QUILL_BUILT_FILE(QUILL_TEST_UPDATER_WINDOWS)},
                 {u"trevalon"_s, QUILL_BUILT_FILE(QUILL_TEST_TREVALON_WINDOWS)}}) {
            QFile::remove(InstallPath(name));
            EXPECT_TRUE(QFile::copy(built, InstallPath(name)));
        }
        WriteBytes(InstallPath(u"readme.txt"_s), kOld);
        EXPECT_TRUE(QDir().mkpath(UserRuntime()));
        EXPECT_TRUE(QDir().mkpath(Path(u"runtime/tmp"_s)));
        if (geteuid() == 0) {
            EXPECT_EQ(chown(QFile::encodeName(UserRuntime()).constData(), kPlainUser, kPlainUser), 0);
        }
        EXPECT_EQ(chmod(QFile::encodeName(UserRuntime()).constData(), 0700), 0);
    }

    QString UserRuntime() const { return Path(u"runtime/user/"_s + QString::number(ExpectedRestartUser())); }

    // What pkexec leaves; TMPDIR stands for the /tmp both sides share, so that everything stays in the
    // test's folder, and the key and the runtime folders are the test's.
    QProcessEnvironment PkexecEnvironment() const
    {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, u"/usr/sbin:/usr/bin:/sbin:/bin"_s);
        environment.insert(u"HOME"_s, u"/root"_s);
        environment.insert(u"USER"_s, u"root"_s);
        environment.insert(u"LOGNAME"_s, u"root"_s);
        environment.insert(u"SHELL"_s, u"/bin/sh"_s);
        if (geteuid() == 0)
            environment.insert(u"PKEXEC_UID"_s, QString::number(kPlainUser));
        environment.insert(u"TMPDIR"_s, Path(u"tmp"_s));
        environment.insert(u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText()));
        environment.insert(u"QUILL_TEST_RUNTIME_PARENT"_s, Path(u"runtime"_s));
        // A sanitizer build's settings go on to the programs it checks.
        for (const QString &key : {u"ASAN_OPTIONS"_s, u"LSAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s}) {
            if (qEnvironmentVariableIsSet(key.toLatin1().constData()))
                environment.insert(key, qEnvironmentVariable(key.toLatin1().constData()));
        }
        return environment;
    }

    void Prepare(HandOverKind kind)
    {
        switch (kind) {
        case HandOverKind::Complete:
            HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
            break;
        case HandOverKind::ArchiveMissing:
            ASSERT_TRUE(QFile::remove(HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}}).archive));
            break;
        case HandOverKind::NewUpdaterMissing: {
            SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
            ini.newUpdater = Path(u"tmp/qlx-updater-GONE01.tmp"_s);
            WriteIni(ini);
            break;
        }
        case HandOverKind::TargetNotWritable:
            // A file where the package's target folder is to be made.
            WriteBytes(InstallPath(u"blocked"_s), kOld);
            HandOver(Index({u"readme.txt"_s}, u"[InstallDir]\\blocked"_s), {{u"Files\\readme.txt"_s, kNew}});
            break;
        case HandOverKind::Nothing:
            break;
        }
    }

    // The processes that run a program of the installation.
    QList<pid_t> RunningPrograms() const
    {
        QList<pid_t> running;
        const QString install = QFileInfo(Path(u"install"_s)).canonicalFilePath() + u'/';
        for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (number && QFileInfo(u"/proc/"_s + entry + u"/exe"_s).symLinkTarget().startsWith(install))
                running.append(pid);
        }
        return running;
    }

    // Runs trevalon as the program starts it, with the updates folder named; what it starts must end
    // within the limit too, or the run is killed and counts as not ended.
    SEnded RunTrevalon(QStringList arguments, const QProcessEnvironment &extra = {})
    {
        arguments << u"/UpdatesDir"_s << Path(u"Updates"_s);
        QProcessEnvironment environment = PkexecEnvironment();
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        QElapsedTimer clock;
        clock.start();
        QProcess trevalon;
        trevalon.setProcessEnvironment(environment);
        // The updater trevalon starts writes to the same standard error.
        trevalon.setStandardErrorFile(Path(u"stderr.txt"_s));
        trevalon.start(InstallPath(u"trevalon"_s), arguments);
        SEnded run;
        if (!trevalon.waitForStarted(10000))
            return run;
        const bool trevalonEnded = trevalon.waitForFinished(kRunLimitMilliseconds);
        const bool allEnded = QTest::qWaitFor([&] { return RunningPrograms().isEmpty(); },
            int(std::max<qint64>(0, kRunLimitMilliseconds - clock.elapsed())));
        if (!trevalonEnded || !allEnded) {
            trevalon.kill();
            for (const pid_t pid : RunningPrograms())
                ::kill(pid, SIGKILL);
        }
        run.ended = trevalonEnded && allEnded && trevalon.exitStatus() == QProcess::NormalExit;
        run.exitCode = qint8(trevalon.exitCode()); // the negative codes arrive as one byte
        run.told = QString::fromUtf8(ReadBytes(Path(u"stderr.txt"_s)));
        return run;
    }
};

class UnattendedRun : public UnattendedPrograms, public testing::WithParamInterface<std::tuple<SCase, bool>>
{
};

} // namespace

TEST_P(UnattendedRun, EndsByItselfAndTellsWhatItWouldHaveShown)
{
    const auto &[testCase, silent] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare(testCase.kind));
    const SEnded run = RunTrevalon(silent ? QStringList{u"/Silent"_s} : QStringList{});
    ASSERT_TRUE(run.ended) << "the run waited for somebody; it told: " << run.told.toStdString();
    const QString &told = run.told;
    EXPECT_EQ(run.exitCode, testCase.trevalonExit) << told.toStdString();
    if (*testCase.told) {
        EXPECT_TRUE(told.contains(QString::fromUtf8(testCase.told))) << told.toStdString();
    }
    const std::vector<SHistoryEntry> history = ReadHistoryLog(Path(u"Updates/History.log"_s));
    if (testCase.history) {
        ASSERT_EQ(history.size(), 1u) << told.toStdString();
        EXPECT_EQ(history[0].result, *testCase.history);
        EXPECT_EQ(QFileInfo(Path(u"Updates/History.log"_s)).ownerId(), ExpectedRestartUser());
    } else {
        EXPECT_TRUE(history.empty());
    }
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), testCase.history == 0 ? kNew : kOld);
    // What the run owns is gone: the archive and the work folder, and its marks among the user's mutexes.
    EXPECT_FALSE(QFileInfo::exists(Path(u"tmp/qlx-archive-TEST01.tmp"_s)));
    EXPECT_TRUE(QDir(Path(u"tmp"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << QDir(Path(u"tmp"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(u' ').toStdString();
    SetMutexFolder(UserRuntime() + u"/quillestra"_s);
    for (const UpdateMutexKind kind : {UpdateMutexKind::PreUpdater, UpdateMutexKind::Updater})
        EXPECT_FALSE(IsMutexPresent(CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(kind)));
    SetMutexFolder({});
}
INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedRun, testing::Combine(testing::ValuesIn(kCases), testing::Bool()), [](const auto &info) {
        return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "Silent" : "Shown");
    });

// A display named that cannot be opened is no display: the run ends by itself as well, and says so.
TEST_F(UnattendedPrograms, DisplayThatCannotBeOpenedIsNone)
{
    QProcessEnvironment display;
    display.insert(u"DISPLAY"_s, u":97"_s);
    display.insert(u"WAYLAND_DISPLAY"_s, u"quill-no-such-display"_s);
    const SEnded run = RunTrevalon({}, display);
    ASSERT_TRUE(run.ended) << "the run waited for somebody; it told: " << run.told.toStdString();
    EXPECT_EQ(run.exitCode, -1) << run.told.toStdString();
    EXPECT_TRUE(run.told.contains(u"There is no update to install:"_s)) << run.told.toStdString();
}

// The program the update waits for does not end, and nobody can answer whether to go on waiting: the
// run gives up, as Abort would, instead of asking for ever.
TEST_F(UnattendedPrograms, GivesUpWaitingForTheProgramWhenNobodyCanAnswer)
{
    // The user's program, which holds its mark for as long as its input stays open; named as the run in
    // this process names it, whatever names the process built before.
    SetUpdateMutexBaseName(UPDATE_PRODUCT_CODE);
    const QString mainName = GetUpdateMutexNames().GetName(UpdateMutexKind::Main);
    QProcess program;
    QProcessEnvironment holderEnvironment;
    holderEnvironment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, Path(u"run"_s));
    program.setProcessEnvironment(holderEnvironment);
    program.start(QUILL_BUILT_FILE(QUILL_MUTEX_HOLDER), {mainName});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return program.canReadLine() || program.state() == QProcess::NotRunning; }, 10000));
    ASSERT_TRUE(program.readLine().startsWith("held ")) << "the program holds no mark";
    SetMutexFolder(Path(u"run"_s));
    HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
    SUpdaterSetup setup;
    setup.arguments = {u"/UpdatesDir"_s, Path(u"Updates"_s)};
    setup.programFolder = setup.updaterFolder = setup.dataFolder = Path(u"install"_s);
    setup.tempFolder = Path(u"tmp"_s);
    setup.libraryFolder = Path(u"Library"_s);
    setup.silentWaitTimeoutMilliseconds = 300;
    // Run as root, the run acts for the plain user whose the updates folder is.
    if (geteuid() == 0)
        qputenv("PKEXEC_UID", QByteArray::number(kPlainUser));

    CUnattendedUpdaterUi ui;
    std::future<int> run = std::async(std::launch::async, [&] { return CUpdaterRun(setup, ui).Run(); });
    if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the run still waits for an answer";
        std::_Exit(1); // the run cannot be stopped from outside
    }
    qunsetenv("PKEXEC_UID");
    EXPECT_EQ(run.get(), UpdaterExit::Cancelled);
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
    SetMutexFolder({});
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(10000));
}

// Where pkexec keeps the display, the message shows there and waits for the user: the run is not
// taken for an unattended one.
TEST_F(UnattendedPrograms, MessageShowsOnTheDisplayKept)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs an X display: runs as updaters.UnattendedPrograms.MessageShowsOnTheDisplayKept.xvfb";
    QProcessEnvironment environment = PkexecEnvironment();
    environment.insert(u"DISPLAY"_s, qEnvironmentVariable("DISPLAY"));
    QProcess trevalon;
    trevalon.setProcessEnvironment(environment);
    trevalon.setProcessChannelMode(QProcess::ForwardedChannels);
    trevalon.start(InstallPath(u"trevalon"_s), {u"/UpdatesDir"_s, Path(u"Updates"_s)});
    ASSERT_TRUE(trevalon.waitForStarted(10000));
    const auto windows = [] {
        QProcess list;
        list.start(u"xwininfo"_s, {u"-root"_s, u"-tree"_s});
        return list.waitForFinished(10000) ? QString::fromLocal8Bit(list.readAllStandardOutput()) : QString();
    };
    const bool shown = QTest::qWaitFor([&] { return windows().contains(u"Product Updater"_s); }, 20000);
    const bool running = trevalon.state() == QProcess::Running;
    trevalon.kill();
    trevalon.waitForFinished(10000);
    EXPECT_TRUE(shown) << windows().toStdString();
    EXPECT_TRUE(running) << "the message did not wait for the user";
}
