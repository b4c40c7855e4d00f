#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ExpectWarning.h"
#include "update/PreUpdaterLauncher.h"

using namespace Qt::Literals::StringLiterals;

// Each argument reaches the program whole, however it looks to a shell: no shell ever sees it. The
// program is the test user's own copy, so it is started directly whoever runs the test.
TEST(PreUpdaterLauncher, PassesEachArgumentWholeWithoutAShell)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"cp"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/cp"_s, copy));
    const QString source = dir.filePath(u"a b;c"_s);
    const QString target = dir.filePath(u"x $(touch y) `z`"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("copied");
    file.close();

    CPreUpdaterLauncher launcher;
    ASSERT_TRUE(launcher.Start(copy, {source, target}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(target).size() == 6; }, 10000));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"y"_s)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"z"_s)));
}

TEST(PreUpdaterLauncher, MissingProgramIsAFailure)
{
    QTemporaryDir dir;
    CExpectWarning expected(u"the pre-updater could not be started"_s);
    CPreUpdaterLauncher launcher;
    EXPECT_FALSE(launcher.Start(dir.filePath(u"trevalon"_s), {u"/Silent"_s}));
}

namespace {

class CRecordingElevation final : public IElevationLauncher
{
public:
    SElevatedRun RunAsUser(const QString &user, const QString &program, const QStringList &arguments) override
    {
        calls.append(QStringList{user, program} + arguments);
        return {ElevatedEnd::Ran, 0, 1, u"pkexec"_s};
    }
    QList<QStringList> calls;
};

// A stand-in for pkexec running script, in dir.
QString WriteStandIn(const QTemporaryDir &dir, const QByteArray &script)
{
    const QString path = dir.filePath(u"pkexec"_s);
    // The stand-in of a case before is read-only: a new file takes its place.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + script + "\n");
    file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// An installation that belongs to another user (root, as installed by the system) is updated as that
// user: the pre-updater is started through the elevation launcher, never directly.
TEST(PreUpdaterLauncher, InstallationOfAnotherUserIsStartedElevated)
{
    QTemporaryDir dir;
    const QString installation = dir.filePath(u"install"_s);
    ASSERT_TRUE(QDir().mkpath(installation));
    QString owner = u"root"_s;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(installation).constData(), 65534, 65534), 0);
        owner = QString::fromLocal8Bit(getpwuid(65534)->pw_name);
    }
    const QString program = geteuid() == 0 ? installation + u"/trevalon"_s : u"/usr/bin/trevalon"_s;

    CRecordingElevation elevation;
    CPreUpdaterLauncher launcher(elevation);
    EXPECT_TRUE(launcher.NeedsAuthentication(program));
    EXPECT_TRUE(launcher.Start(program, {u"/Silent"_s}));
    ASSERT_EQ(elevation.calls.size(), 1);
    EXPECT_EQ(elevation.calls[0], (QStringList{owner, program, u"/Silent"_s}));
    EXPECT_EQ(launcher.LastElevatedRun().end, ElevatedEnd::Ran);

    // The user's own installation: started directly.
    const QString own = dir.filePath(u"true"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/true"_s, own));
    CRecordingElevation unused;
    CPreUpdaterLauncher direct(unused);
    EXPECT_FALSE(direct.NeedsAuthentication(own));
    EXPECT_TRUE(direct.Start(own, {}));
    EXPECT_TRUE(unused.calls.isEmpty());
    EXPECT_EQ(direct.LastElevatedRun().end, ElevatedEnd::None);
}

// The system asks for a password before the pre-updater runs as the installation's owner: how pkexec
// ended tells a cancelled or refused authentication from a pre-updater that failed, with its code (its
// negative codes arrive as 256 plus the code), and from one that started the updater. A stand-in for
// pkexec exits as pkexec does.
TEST(PreUpdaterLauncher, ElevatedRunTellsHowItEnded)
{
    QTemporaryDir dir;
    struct SCase
    {
        const char *label;
        QByteArray script;
        ElevatedEnd end;
        int exitCode;
    };
    const SCase cases[] = {
        {"authentication dismissed", "exit 126", ElevatedEnd::Refused, 126},
        {"not authorised", "exit 127", ElevatedEnd::Refused, 127},
        {"pre-updater failed", "shift 2; exec \"$@\"", ElevatedEnd::Failed, 1},
        {"pre-updater found no hand-over", "exit 255", ElevatedEnd::Failed, 255},
        {"killed", "kill -9 $$", ElevatedEnd::Failed, -1},
        {"pre-updater started the updater", "shift 2; shift; exec /bin/true", ElevatedEnd::Ran, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QString elevation = WriteStandIn(dir, c.script);
        ASSERT_FALSE(elevation.isEmpty());
        std::optional<CExpectWarning> expected;
        if (c.end != ElevatedEnd::Ran)
            expected.emplace(u"the pre-updater did not run"_s);
        CPkexecLauncher launcher(elevation);
        const SElevatedRun run = launcher.RunAsUser(u"root"_s, u"/bin/false"_s, {u"/Silent"_s});
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
    // Without pkexec nobody can be asked.
    const CExpectWarning expected(u"the pre-updater did not run"_s);
    CPkexecLauncher missing(dir.filePath(u"none"_s));
    EXPECT_EQ(missing.RunAsUser(u"root"_s, u"/bin/false"_s, {}).end, ElevatedEnd::Refused);
}

// pkexec may wait for a password nobody types, or for a pre-updater that hangs: the wait keeps the
// event loop running, so that the windows are drawn, and gives up after its bound without ending the
// run, which may still install the update.
TEST(PreUpdaterLauncher, ElevatedRunThatDoesNotEndLeavesTheEventLoopRunningAndGivesUp)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(u"pid"_s);
    const QString elevation = WriteStandIn(dir, "echo $$ > '" + QFile::encodeName(pidFile) + "'; exec sleep 60");
    ASSERT_FALSE(elevation.isEmpty());
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(50);

    const CExpectWarning expected(u"the pre-updater has not ended"_s);
    CPkexecLauncher launcher(elevation, std::chrono::milliseconds(1500));
    const SElevatedRun run = launcher.RunAsUser(u"root"_s, u"/bin/true"_s, {});
    EXPECT_EQ(run.end, ElevatedEnd::StillRunning);
    EXPECT_GE(ticks, 5);
    ASSERT_GT(run.processId, 0);
    EXPECT_EQ(run.command, elevation);
    // The run was left as it was: still there, and stopped here only by the test.
    EXPECT_EQ(::kill(pid_t(run.processId), 0), 0);
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed().toLongLong(), run.processId);
    ::kill(pid_t(run.processId), SIGKILL);
    ::waitpid(pid_t(run.processId), nullptr, 0);
}

// The installation's owner is asked for through pkexec, which may wait for a password longer than the
// program waits: a run that still goes on is a start, so that the program leaves the package in place
// for it, and closes, rather than taking the update for failed.
TEST(PreUpdaterLauncher, ElevatedRunStillGoingCountsAsStarted)
{
    QTemporaryDir dir;
    const QString installation = dir.filePath(u"install"_s);
    ASSERT_TRUE(QDir().mkpath(installation));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(installation).constData(), 65534, 65534), 0);
    }
    const QString program = geteuid() == 0 ? installation + u"/trevalon"_s : u"/usr/bin/trevalon"_s;
    const QString slowPrompt = WriteStandIn(dir, "exec sleep 60");
    ASSERT_FALSE(slowPrompt.isEmpty());

    const CExpectWarning expected(u"the pre-updater has not ended"_s);
    CPkexecLauncher pkexec(slowPrompt, std::chrono::milliseconds(500));
    CPreUpdaterLauncher launcher(pkexec);
    EXPECT_TRUE(launcher.Start(program, {u"/Silent"_s}));
    const SElevatedRun run = launcher.LastElevatedRun();
    EXPECT_EQ(run.end, ElevatedEnd::StillRunning);
    ASSERT_GT(run.processId, 0);
    ::kill(pid_t(run.processId), SIGKILL);
    ::waitpid(pid_t(run.processId), nullptr, 0);
}
