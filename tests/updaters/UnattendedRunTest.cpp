// The updater programs over their real windows, started as pkexec starts them when its action does
// not keep the display: no DISPLAY, no WAYLAND_DISPLAY, no XAUTHORITY, no XDG_CONFIG_HOME, and, run as
// root, PKEXEC_UID naming the plain user who asked. Nobody can see a window then: every run ends by
// itself, tells on standard error what it would have shown and how it ended, records the ending in
// History.log and leaves no hand-over file behind.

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

#include "core/services/Prompt.h"
#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"
#include "updaters/UnattendedUpdaterUi.h"
#include "updaters/UpdaterRun.h"
#include "updaters/UpdaterUi.h"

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
    LibraryNotWritable,
    Nothing,
};

const char *const kWholePackage = "the whole update package";

struct SCase
{
    const char *label;
    HandOverKind kind;
    int trevalonExit;
    int history; // the result History.log records, of the updater or, when it never runs, of trevalon
    const char *told; // the start of what is told on standard error, which the record names too
    const char *notInstalled; // what the record says was not installed
};

const SCase kCases[] = {
    {"Success", HandOverKind::Complete, 0, 0, "The update process completed successfully.", ""},
    {"MissingArchive",
        HandOverKind::ArchiveMissing,
        0,
        -3,
        "The specified update package does not exist.",
        kWholePackage},
    {"MissingNewUpdater",
        HandOverKind::NewUpdaterMissing,
        -5,
        -5,
        "An error occurred while processing the update package. The new updater",
        kWholePackage},
    {"TargetCannotBeWritten",
        HandOverKind::TargetNotWritable,
        0,
        -12,
        "An error occurred while processing the update package. One or more required target directories",
        "readme.txt"},
    {"LibraryCannotBeWritten",
        HandOverKind::LibraryNotWritable,
        0,
        -11,
        "An error occurred while updating the product. The file readme.txt in",
        "readme.txt"},
    {"NothingHandedOver", HandOverKind::Nothing, -1, -1, "There is no update to install:", kWholePackage},
};

void PrintTo(const SCase &testCase, std::ostream *out)
{
    *out << testCase.label;
}

struct SEnded
{
    bool ended = false; // the program and what it started ended by themselves within the limit
    int exitCode = -1000; // the program's
    QString told; // standard error of the program and of the updater trevalon starts
};

// The windows' side of a run in this process: unattended or not, it records what the run tells and
// answers the message boxes with answers in turn, then as the unattended side does.
class CRecordingUi final : public IUpdaterUi
{
public:
    explicit CRecordingUi(bool unattended, QList<int> answers = {})
        : m_unattended(unattended)
        , m_answers(std::move(answers))
    {
    }
    bool Unattended() const override { return m_unattended; }
    void ShowProgress(const QString &, const QString &) override { }
    void SetStatus(const QString &) override { }
    void SetText(const QString &) override { }
    void SetProgressRange(int, int) override { }
    void SetProgressPos(int) override { }
    void BindCancel(bool *) override { }
    void CloseProgress() override { }
    void Pause(int) override { }
    int MessageBox(const QString &text, unsigned type) override
    {
        told.append(text);
        return m_answers.isEmpty() ? UnattendedAnswer(type) : m_answers.takeFirst();
    }
    int AskFileProblem(unsigned dialogId, const QString &fileName, const QString &) override
    {
        told.append(u"ask:%1:%2"_s.arg(dialogId).arg(fileName));
        return PromptButtons::IDCANCEL;
    }
    bool ShowUpdateComplete(bool, const QString &result) override
    {
        told.append(result);
        return true;
    }

    QStringList told;

private:
    bool m_unattended;
    QList<int> m_answers;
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
        case HandOverKind::LibraryNotWritable:
            // The user's library, which the user may not write: neither may the run, as root or not.
            HandOver(Index({u"readme.txt"_s}, u"[LibraryDir]"_s), {{u"Files\\readme.txt"_s, kNew}});
            ASSERT_EQ(chmod(QFile::encodeName(Path(u"Library"_s)).constData(), 0555), 0);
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

    // The updater's run in this process for the hand-over in the test's folders, which waits at most
    // 300 ms before it asks whether to go on waiting for the program.
    SUpdaterSetup SetupHere() const
    {
        SUpdaterSetup setup;
        setup.arguments = {u"/UpdatesDir"_s, Path(u"Updates"_s)};
        setup.programFolder = setup.updaterFolder = setup.dataFolder = Path(u"install"_s);
        setup.tempFolder = Path(u"tmp"_s);
        setup.libraryFolder = Path(u"Library"_s);
        setup.silentWaitTimeoutMilliseconds = 300;
        return setup;
    }
    // Runs it over ui; it must end by itself within 30 s. Run as root, it acts for the plain user whose
    // the updates folder is.
    static int RunHere(const SUpdaterSetup &setup, IUpdaterUi &ui)
    {
        if (geteuid() == 0)
            qputenv("PKEXEC_UID", QByteArray::number(kPlainUser));
        std::future<int> run = std::async(std::launch::async, [&] { return CUpdaterRun(setup, ui).Run(); });
        if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the run still waits for an answer";
            std::_Exit(1); // the run cannot be stopped from outside
        }
        qunsetenv("PKEXEC_UID");
        return run.get();
    }

    // Runs trevalon as the program starts it, with the updates folder named.
    SEnded RunTrevalon(QStringList arguments, const QProcessEnvironment &extra = {})
    {
        return RunInstalled(u"trevalon"_s, arguments << u"/UpdatesDir"_s << Path(u"Updates"_s), extra);
    }

    // Runs a program of the installation as pkexec starts it; what it starts must end within the limit
    // too, or the run is killed and counts as not ended.
    SEnded RunInstalled(const QString &program, const QStringList &arguments, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = PkexecEnvironment();
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setProcessEnvironment(environment);
        // The updater trevalon starts writes to the same standard error.
        process.setStandardErrorFile(Path(u"stderr.txt"_s));
        process.start(InstallPath(program), arguments);
        SEnded run;
        if (!process.waitForStarted(10000))
            return run;
        const bool programEnded = process.waitForFinished(kRunLimitMilliseconds);
        const bool allEnded = QTest::qWaitFor([&] { return RunningPrograms().isEmpty(); },
            int(std::max<qint64>(0, kRunLimitMilliseconds - clock.elapsed())));
        if (!programEnded || !allEnded) {
            process.kill();
            for (const pid_t pid : RunningPrograms())
                ::kill(pid, SIGKILL);
        }
        run.ended = programEnded && allEnded && process.exitStatus() == QProcess::NormalExit;
        run.exitCode = qint8(process.exitCode()); // the negative codes arrive as one byte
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
    const QString toldStart = QString::fromUtf8(testCase.told);
    EXPECT_TRUE(told.contains(toldStart)) << told.toStdString();
    const std::vector<SHistoryEntry> history = ReadHistoryLog(Path(u"Updates/History.log"_s));
    ASSERT_EQ(history.size(), 1u) << told.toStdString();
    EXPECT_EQ(history[0].result, testCase.history);
    EXPECT_TRUE(history[0].outcome.contains(toldStart)) << history[0].outcome.toStdString();
    EXPECT_EQ(history[0].notInstalled, QString::fromUtf8(testCase.notInstalled));
    EXPECT_EQ(QFileInfo(Path(u"Updates/History.log"_s)).ownerId(), ExpectedRestartUser());
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), testCase.history == 0 ? kNew : kOld);
    // What the run owns is gone: the hand-over with its archive, the work folder, and its marks among
    // the user's mutexes.
    EXPECT_FALSE(QFileInfo::exists(Path(u"Updates/Updater.ini"_s)));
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

// The program the update waits for does not end. Where nobody can answer whether to go on waiting, the
// run gives up, as Abort would, instead of asking for ever; where the user answers, the user may give
// up. Either way the run says how it ended, and records it.
TEST_F(UnattendedPrograms, CancelledWaitForTheProgramIsToldAndRecorded)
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

    const struct
    {
        const char *label;
        bool unattended;
        QList<int> answers; // to "go on waiting?" and "abort?"
        QStringList told;
        QString outcome;
    } cases[] = {
        {"nobody can answer",
            true,
            {},
            {u"The updater has timed out"_s,
                u"Are you sure you want to abort"_s,
                u"quillestra did not close, and nobody was there to answer whether to go on waiting."_s,
                u"The update process was cancelled, since nobody was there to answer its question."_s},
            u"The update process was cancelled, since nobody was there to answer its question. quillestra did not close"_s},
        {"the user gives up",
            false,
            {PromptButtons::IDNO, PromptButtons::IDYES},
            {u"The updater has timed out"_s, u"Are you sure you want to abort"_s},
            u"The update process was cancelled by the user."_s},
    };
    size_t recorded = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
        SUpdaterSetup setup = SetupHere();
        setup.arguments << u"/Silent"_s;
        CRecordingUi ui(c.unattended, c.answers);
        EXPECT_EQ(RunHere(setup, ui), UpdaterExit::Cancelled);
        ASSERT_EQ(ui.told.size(), c.told.size()) << ui.told.join(u'\n').toStdString();
        for (qsizetype n = 0; n < c.told.size(); ++n)
            EXPECT_TRUE(ui.told[n].startsWith(c.told[n])) << ui.told[n].toStdString();
        EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kOld);
        const std::vector<SHistoryEntry> history = ReadHistoryLog(Path(u"Updates/History.log"_s));
        ASSERT_EQ(history.size(), ++recorded);
        EXPECT_EQ(history.back().result, UpdaterExit::Cancelled);
        EXPECT_TRUE(history.back().outcome.startsWith(c.outcome)) << history.back().outcome.toStdString();
        EXPECT_EQ(history.back().notInstalled, QString::fromUtf8(kWholePackage));
        EXPECT_FALSE(QFileInfo::exists(Path(u"Updates/Updater.ini"_s)));
    }
    SetMutexFolder({});
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(10000));
}

// Without a display nobody could clear what keeps a file from being written, nor answer Retry: the run
// ends at once, however long a Silent run with a display would go on trying, and says which file and
// why.
TEST_F(UnattendedPrograms, FileThatCannotBeWrittenEndsTheRunAtOnce)
{
    HandOver(Index({u"readme.txt"_s}, u"[LibraryDir]"_s), {{u"Files\\readme.txt"_s, kNew}});
    ASSERT_EQ(chmod(QFile::encodeName(Path(u"Library"_s)).constData(), 0555), 0);
    SetMutexFolder(Path(u"run"_s));
    SUpdaterSetup setup = SetupHere();
    setup.silentRetryMilliseconds = 10 * 60 * 1000; // far beyond the time the run is given
    CRecordingUi ui(true);
    EXPECT_EQ(RunHere(setup, ui), UpdaterExit::FileNotWritten);
    SetMutexFolder({});
    ASSERT_FALSE(ui.told.isEmpty());
    EXPECT_TRUE(ui.told[0].contains(u"The file readme.txt in "_s + Path(u"Library"_s) + u" could not be written: "_s))
        << ui.told[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(u"Library/readme.txt"_s)));
    const std::vector<SHistoryEntry> history = ReadHistoryLog(Path(u"Updates/History.log"_s));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.back().result, UpdaterExit::FileNotWritten);
    EXPECT_EQ(history.back().notInstalled, u"readme.txt"_s);
    EXPECT_FALSE(QFileInfo::exists(Path(u"Updates/Updater.ini"_s)));
}

// The program asks for a restart whenever its window showed; where nobody sees a window, the program
// would start where nobody sees it either: the update is installed, and nothing is started.
TEST_F(UnattendedPrograms, NothingIsStartedAgainWhereNobodySeesIt)
{
    SUpdaterIni ini = HandOver(Index({u"readme.txt"_s}), {{u"Files\\readme.txt"_s, kNew}});
    ini.SetOption(UpdaterOption::LaunchApp, 1);
    WriteIni(ini);
    const SEnded run = RunTrevalon({});
    ASSERT_TRUE(run.ended) << "the run waited for somebody; it told: " << run.told.toStdString();
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), kNew) << run.told.toStdString();
    // The stand-in for the program would note itself at once.
    EXPECT_FALSE(QTest::qWaitFor([&] { return QFileInfo::exists(Path(u"marker/restarted"_s)); }, 3000));
}

// The updates folder the program names is another user's: neither program takes it, nor anything in
// it, and so there is no place of the user's to record the run in, which they say.
TEST_F(UnattendedPrograms, RefusedUpdatesFolderIsToldAndNotRecorded)
{
    // As a plain user, who cannot give files away, the folder of another's is root's.
    QString others = u"/"_s;
    if (geteuid() == 0) {
        others = Path(u"others"_s);
        ASSERT_TRUE(QDir().mkpath(others));
        ASSERT_NO_FATAL_FAILURE(GiveToOther(others));
    }
    for (const QString &program : {u"updater"_s, u"trevalon"_s}) {
        SCOPED_TRACE(program.toStdString());
        const SEnded run = RunInstalled(program, {u"/Silent"_s, u"/UpdatesDir"_s, others});
        ASSERT_TRUE(run.ended) << "the run waited for somebody; it told: " << run.told.toStdString();
        EXPECT_EQ(run.exitCode, -1) << run.told.toStdString();
        EXPECT_TRUE(run.told.contains(u"The updates folder that the program named, %1, is not used"_s.arg(others)))
            << run.told.toStdString();
        EXPECT_TRUE(run.told.contains(u"This update run is not recorded in History.log: there is no updates folder"_s))
            << run.told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(others).filePath(u"History.log"_s)));
    }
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
