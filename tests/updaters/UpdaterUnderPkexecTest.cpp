#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>

#include "core/services/UpdateMutexNames.h"
#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "tools/package/PackageBuilder.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"
#include "update/UpdaterIni.h"
#include "updaters/UpdaterRun.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString MutexName(UpdateMutexKind kind)
{
    return CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(kind);
}

void RunAsPlainUser(QProcess &process)
{
    process.setChildProcessModifier([] {
        if (setgroups(0, nullptr) != 0 || setgid(kPlainUser) != 0 || setuid(kPlainUser) != 0)
            _exit(126);
    });
}

// The updater as a root update runs it: through pkexec, which clears the environment (no
// XDG_RUNTIME_DIR, no TMPDIR, no XDG_CONFIG_HOME) and names the user who asked in PKEXEC_UID. The users'
// runtime folders lie in the test's "runtime" folder in place of /run/user and /tmp.
class UpdaterUnderPkexec : public UpdaterProcessTest
{
protected:
    UpdaterUnderPkexec()
    {
        EXPECT_TRUE(QDir().mkpath(UserRuntime()));
        EXPECT_TRUE(QDir().mkpath(Path(u"runtime/tmp"_s)));
        if (geteuid() == 0) {
            EXPECT_EQ(chown(QFile::encodeName(UserRuntime()).constData(), kPlainUser, kPlainUser), 0);
        }
        EXPECT_EQ(chmod(QFile::encodeName(UserRuntime()).constData(), 0700), 0);
        EXPECT_TRUE(QFile::copy(QUILL_BUILT_FILE(QUILL_MUTEX_HOLDER), Path(u"holder"_s)));
    }
    ~UpdaterUnderPkexec() override { SetMutexFolder({}); }

    // The user who asks for the update: the test's own, or a plain user's when the test runs as root.
    static uid_t User() { return ExpectedRestartUser(); }
    QString UserRuntime() const { return Path(u"runtime/user/"_s + QString::number(User())); }

    // extra: values of the test's own that the programs under test need.
    QProcessEnvironment PkexecEnvironment(const QProcessEnvironment &extra = {}) const
    {
        QProcessEnvironment environment = extra;
        for (const auto &[key, value] : {std::pair{u"PATH"_s, u"/usr/sbin:/usr/bin:/sbin:/bin"_s},
                 {u"HOME"_s, u"/root"_s},
                 {u"USER"_s, u"root"_s},
                 {u"LOGNAME"_s, u"root"_s},
                 {u"SHELL"_s, u"/bin/sh"_s},
                 {u"PKEXEC_UID"_s, QString::number(User())},
                 {u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText())},
                 {u"QUILL_TEST_RECORD"_s, Path(u"shown.txt"_s)},
                 {u"QUILL_TEST_RUNTIME_PARENT"_s, Path(u"runtime"_s)}})
            environment.insert(key, value);
        return environment;
    }

    // Starts a program that holds the named mutex as the user does in their desktop session, and waits
    // until it holds it; whether it already existed then goes to alreadyExisted.
    void StartHolder(QProcess &holder, UpdateMutexKind kind, bool *alreadyExisted)
    {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, UserRuntime());
        holder.setProcessEnvironment(environment);
        if (geteuid() == 0)
            RunAsPlainUser(holder);
        holder.start(Path(u"holder"_s), {MutexName(kind)});
        ASSERT_TRUE(holder.waitForStarted(10000));
        while (!holder.canReadLine())
            ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the holder never reported";
        const QByteArray line = holder.readLine().trimmed();
        ASSERT_TRUE(line.startsWith("held ")) << line.constData();
        *alreadyExisted = line.endsWith('1');
    }
};

// An installation updated from the user's program. Run as root, the installation is root's and the
// program, run as a plain user, starts the pre-updater through pkexec, whose stand-in passes the
// command to the test, which runs it as root in the environment pkexec gives (PKEXEC_UID names the
// user). Two values of that environment stand for what the test has no other way to give:
// XDG_CONFIG_HOME for the settings root would find by itself in the user's home folder (the plain
// user has none), which name "Library", and TMPDIR for the temporary folder both sides share, as they
// share /tmp, so that everything stays in the test's folder. Run as a plain user, the installation is
// the user's own and the program starts the pre-updater itself. The user's program keeps its settings
// in "userconfig".
class UserUpdate : public UpdaterUnderPkexec
{
protected:
    void SetUp() override
    {
        // The installed file is older than the package's.
        WriteBytes(InstallPath(u"readme.txt"_s), "old contents\n");
        QFile installed(InstallPath(u"readme.txt"_s));
        ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
        installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        for (const QString &folder : {u"Updates"_s, u"Library"_s, u"pkexec"_s, u"bin"_s, u"userconfig"_s})
            ASSERT_TRUE(QDir().mkpath(Path(folder)));
        for (const QString &folder : {u"Updates"_s, u"Library"_s, u"pkexec"_s, u"userconfig"_s})
            ASSERT_NO_FATAL_FAILURE(GiveToUser(Path(folder)));
        ASSERT_EQ(chmod(QFile::encodeName(Path(u"tmp"_s)).constData(), 01777), 0);
        ASSERT_TRUE(QFile::copy(QUILL_BUILT_FILE(QUILL_TEST_HANDOVER), Path(u"program"_s)));
        WriteBytes(Path(u"bin/pkexec"_s),
            "#!/bin/sh\n"
            "exchange='"
                + QFile::encodeName(Path(u"pkexec"_s))
                + "'\n"
                  "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$exchange/request.part\"\n"
                  "mv \"$exchange/request.part\" \"$exchange/request\"\n"
                  "while [ ! -e \"$exchange/answer\" ]; do sleep 0.1; done\n"
                  "exit \"$(cat \"$exchange/answer\")\"\n");
        ASSERT_TRUE(QFile::setPermissions(Path(u"bin/pkexec"_s), QFileDevice::Permissions(0x7555)));
    }

    // The user works on another profile than the one root would find: settings, library and updates
    // folder under "profB", while the settings under the home folder still name "Library". The
    // profile's settings name its library; "elsewhere" is a runtime folder of the user's.
    void MakeProfile()
    {
        for (const QString &folder : {u"profB"_s,
                 u"profB/Library"_s,
                 u"profB/Updates"_s,
                 u"profB/config"_s,
                 u"profB/config/Tarrowmere"_s,
                 u"elsewhere"_s}) {
            ASSERT_TRUE(QDir().mkpath(Path(folder)));
            ASSERT_EQ(chown(QFile::encodeName(Path(folder)).constData(), kPlainUser, kPlainUser), 0);
        }
        ASSERT_EQ(chmod(QFile::encodeName(Path(u"elsewhere"_s)).constData(), 0700), 0);
        const QString settings = Path(u"profB/config/Tarrowmere/quillestra.conf"_s);
        {
            CQSettingsRegistry registry(settings, Path(u"machine.conf"_s));
            const QString library = Path(u"profB/Library"_s);
            ASSERT_TRUE(CSettingsStore(registry).SetValue(100, nullptr, &library));
        }
        ASSERT_EQ(chown(QFile::encodeName(settings).constData(), kPlainUser, kPlainUser), 0);
    }

    // What the user's program on that profile runs with.
    QProcessEnvironment ProfileEnvironment() const
    {
        QProcessEnvironment environment = UserEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, Path(u"profB/config"_s));
        environment.insert(u"QUILL_TEST_LIBRARY"_s, Path(u"profB/Library"_s));
        return environment;
    }

    // A package of version 9.1.2 that installs one file into target.
    QString OneFilePackage(const QString &name, const QByteArray &bytes, const QString &target)
    {
        const QString content = Path(u"content"_s);
        EXPECT_TRUE(QDir().mkpath(content));
        WriteBytes(content + u'/' + name, bytes);
        SPackageContents contents;
        contents.sourceFolder = content;
        contents.target = target;
        contents.version = u"9.1.2"_s;
        const QString package = Path(u"given/update.dat"_s);
        QString reason;
        EXPECT_TRUE(BuildPackage(contents, package, TestKeyPair().secretKey, &reason)) << reason.toStdString();
        return package;
    }
    QString LibraryPackage() { return OneFilePackage(u"checklist.qvd"_s, "new checklist\n", u"[LibraryDir]"_s); }

    // What the user's program runs with in the user's session.
    QProcessEnvironment UserEnvironment() const
    {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, Path(u"bin"_s) + u":/usr/bin:/bin"_s);
        environment.insert(u"HOME"_s, m_root.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, UserRuntime());
        environment.insert(u"XDG_CONFIG_HOME"_s, Path(u"userconfig"_s));
        environment.insert(u"TMPDIR"_s, Path(u"tmp"_s));
        environment.insert(u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText()));
        environment.insert(u"QUILL_TEST_PROGRAM_FOLDER"_s, Path(u"install"_s));
        environment.insert(u"QUILL_TEST_LIBRARY"_s, Path(u"Library"_s));
        environment.insert(u"QUILL_TEST_RUNTIME_PARENT"_s, Path(u"runtime"_s));
        return environment;
    }
    // pkexec's part: waits for the stand-in's request and runs it as root; its exit code is the answer.
    // kept: what pkexec keeps of the user's environment (the display, for an action that allows it);
    // beforeAnswer runs once the pre-updater has ended, while the program still waits for pkexec.
    void ServePkexec(QProcess &program,
        QStringList &request,
        const QProcessEnvironment &kept = {},
        const std::function<void()> &beforeAnswer = {})
    {
        const QString requestFile = Path(u"pkexec/request"_s);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(requestFile) || program.state() == QProcess::NotRunning; }, 60000));
        ASSERT_TRUE(QFileInfo::exists(requestFile)) << "the program did not ask pkexec";
        request = QString::fromLocal8Bit(ReadBytes(requestFile)).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(request.size(), 3);
        QProcess elevated;
        QProcessEnvironment shared = kept;
        shared.insert(u"XDG_CONFIG_HOME"_s, Path(u"config"_s));
        shared.insert(u"TMPDIR"_s, Path(u"tmp"_s));
        elevated.setProcessEnvironment(PkexecEnvironment(shared));
        elevated.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        elevated.start(request[2], request.mid(3));
        ASSERT_TRUE(elevated.waitForFinished(60000));
        if (beforeAnswer)
            beforeAnswer();
        WriteBytes(Path(u"pkexec/answer"_s), QByteArray::number(elevated.exitCode()));
    }
    // Runs the user's program on package in environment as the user who asks for the update, serves
    // its pkexec when the installation is root's, and waits until the program has ended.
    void RunUsersProgram(const QProcessEnvironment &environment, const QString &package)
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (geteuid() == 0)
            RunAsPlainUser(program);
        program.start(Path(u"program"_s), {package});
        if (geteuid() == 0) {
            QStringList request;
            ASSERT_NO_FATAL_FAILURE(ServePkexec(program, request));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(program.exitCode(), 0) << "the program did not hand the package over";
    }
};

// The same, only as root: a root-owned installation updated through pkexec for a plain user.
class RootUpdate : public UserUpdate
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "a root update needs root to stand in for pkexec; a plain user has none";
        UserUpdate::SetUp();
    }
};

} // namespace

// The updater must not replace the program's files under the running program. Run as root for the
// user, it finds the user's program where that program marked itself, in the user's runtime folder,
// and marks itself there too, with the user's own rights, where the user's programs (the program's
// start-up and its clean-up of stale hand-over files) see it. It waits until the program has ended.
TEST_F(UpdaterUnderPkexec, WaitsForTheProgramOfTheUserWhoAskedForTheUpdate)
{
    // The program is not run: the wait is over once it ends, and the hand-over names no archive.
    SUpdaterIni ini;
    ini.archive = Path(u"tmp/qlx-archive-GONE01.tmp"_s);
    ini.productCode = UPDATE_PRODUCT_CODE;
    ASSERT_TRUE(QDir().mkpath(InstallPath(u"Updates"_s)));
    ASSERT_TRUE(WriteUpdaterIni(InstallPath(u"Updates/Updater.ini"_s), ini));

    QProcess program;
    bool existed = true;
    ASSERT_NO_FATAL_FAILURE(StartHolder(program, UpdateMutexKind::Main, &existed));
    EXPECT_FALSE(existed);

    QProcess updater;
    updater.setProcessEnvironment(PkexecEnvironment());
    updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    updater.start(InstallPath(u"updater"_s), {u"/Silent"_s});
    ASSERT_TRUE(updater.waitForStarted(10000));

    SetMutexFolder(UserRuntime() + u"/quillestra"_s);
    EXPECT_TRUE(QTest::qWaitFor([] { return IsMutexPresent(MutexName(UpdateMutexKind::Updater)); }, 20000))
        << "the updater's mark is not where the user's programs look";
    QProcess userSide;
    existed = false;
    ASSERT_NO_FATAL_FAILURE(StartHolder(userSide, UpdateMutexKind::Updater, &existed));
    EXPECT_TRUE(existed) << "the user's programs do not see the updater";
    userSide.closeWriteChannel();
    EXPECT_TRUE(userSide.waitForFinished(10000));
    EXPECT_EQ(QFileInfo(UserRuntime() + u"/quillestra"_s).ownerId(), User());

    const auto ended = [&] { return updater.state() == QProcess::NotRunning; };
    EXPECT_FALSE(QTest::qWaitFor(ended, 3000)) << "the updater did not wait for the program";
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_TRUE(QTest::qWaitFor(ended, 20000));
    EXPECT_EQ(qint8(updater.exitCode()), UpdaterExit::ArchiveMissing);
    EXPECT_FALSE(IsMutexPresent(MutexName(UpdateMutexKind::Updater)));
}

// The whole way as root: the package goes from the user's program through pkexec to the updater, which
// waits for the program to end, installs into the root-owned installation and records the run in the
// user's History.log; the hand-over is used up.
TEST_F(RootUpdate, RootOwnedInstallationIsUpdatedFromTheProgramThroughPkexec)
{
    const QString package = OneFilePackage(u"readme.txt"_s, "new contents\n", u"[InstallDir]"_s);

    QProcess program;
    program.setProcessEnvironment(UserEnvironment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    RunAsPlainUser(program);
    program.start(Path(u"program"_s), {package});
    QStringList request;
    ASSERT_NO_FATAL_FAILURE(ServePkexec(program, request));
    EXPECT_EQ(request.mid(0, 4), (QStringList{u"--user"_s, u"root"_s, InstallPath(u"trevalon"_s), u"/Silent"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(program.exitCode(), 0) << "the program did not hand the package over";

    const QString historyLog = Path(u"Updates/History.log"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReadHistoryLog(historyLog).empty(); }, 60000))
        << ReadBytes(Path(u"shown.txt"_s)).constData();
    const std::vector<SHistoryEntry> history = ReadHistoryLog(historyLog);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].result, 0);
    EXPECT_EQ(history[0].version, u"9.1.2"_s);
    EXPECT_EQ(history[0].priorVersion, u"9.1.1"_s);
    EXPECT_EQ(ReadBytes(InstallPath(u"readme.txt"_s)), "new contents\n");
    EXPECT_EQ(QFileInfo(InstallPath(u"readme.txt"_s)).ownerId(), 0u);
    EXPECT_FALSE(QFileInfo::exists(Path(u"Updates/Updater.ini"_s)));
    // The updater's last act: its work folder and the archive go.
    const QDir tmp(Path(u"tmp"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tmp.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }, 10000))
        << tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
    SetMutexFolder(UserRuntime() + u"/quillestra"_s);
    EXPECT_FALSE(IsMutexPresent(CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(UpdateMutexKind::Updater)));
}

namespace {

struct SRuntimeCase
{
    const char *label;
    bool elsewhere; // the program's XDG_RUNTIME_DIR names a folder of the user's elsewhere; else it is unset
};

void PrintTo(const SRuntimeCase &runtimeCase, std::ostream *out)
{
    *out << runtimeCase.label;
}

class RootSession : public RootUpdate, public testing::WithParamInterface<SRuntimeCase>
{
};

} // namespace

// Root finds the program by the runtime folder the program handed over, wherever its XDG_RUNTIME_DIR
// was (the pkexec environment has none), and waits for it; the program sees the updater there. The
// library file goes into the library the program handed over, not the one the settings root found
// name.
TEST_P(RootSession, UpdaterWaitsForTheProgramAndInstallsIntoItsLibrary)
{
    ASSERT_NO_FATAL_FAILURE(MakeProfile());
    const QString package = LibraryPackage();
    QProcessEnvironment environment = ProfileEnvironment();
    const QString programRuntime = GetParam().elsewhere ? Path(u"elsewhere"_s) : UserRuntime();
    if (GetParam().elsewhere)
        environment.insert(u"XDG_RUNTIME_DIR"_s, programRuntime);
    else
        environment.remove(u"XDG_RUNTIME_DIR"_s);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    RunAsPlainUser(program);
    program.start(Path(u"program"_s), {package});
    const QString historyLog = Path(u"profB/Updates/History.log"_s);
    QStringList request;
    ASSERT_NO_FATAL_FAILURE(ServePkexec(program, request, {}, [&] {
        SetMutexFolder(programRuntime + u"/quillestra"_s);
        EXPECT_TRUE(QTest::qWaitFor([] { return IsMutexPresent(MutexName(UpdateMutexKind::Updater)); }, 20000))
            << "the program does not see the updater";
        EXPECT_FALSE(QTest::qWaitFor([&] { return QFileInfo::exists(historyLog); }, 3000))
            << "the updater did not wait for the program";
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(program.exitCode(), 0) << "the program did not hand the package over";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReadHistoryLog(historyLog).empty(); }, 60000))
        << ReadBytes(Path(u"shown.txt"_s)).constData();
    EXPECT_EQ(ReadHistoryLog(historyLog)[0].result, 0);
    EXPECT_EQ(ReadBytes(Path(u"profB/Library/checklist.qvd"_s)), "new checklist\n");
    EXPECT_FALSE(QFileInfo::exists(Path(u"Library/checklist.qvd"_s)));
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsMutexPresent(MutexName(UpdateMutexKind::Updater)); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(Runtime,
    RootSession,
    testing::Values(SRuntimeCase{"Elsewhere", true}, SRuntimeCase{"Unset", false}),
    [](const auto &info) { return std::string(info.param.label); });

namespace {

// An X server of its own that only a client with its cookie may open, as a desktop's display.
class CCookieDisplay final
{
public:
    ~CCookieDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }

    // Starts the server with a new cookie, written for clients into cookieFile; false when it did not.
    bool Start(const QString &serverAuth, const QString &cookieFile)
    {
        const QByteArray cookie =
            QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0')
            + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
        // The server takes every cookie of its file, whatever display it names.
        if (!Xauth(serverAuth, {u":0"_s, QString::fromLatin1(cookie)}))
            return false;
        m_server.start(u"Xvfb"_s,
            QStringList{u"-displayfd"_s, u"1"_s, u"-auth"_s, serverAuth}
                + u"-nolisten tcp -screen 0 800x600x24"_s.split(u' '));
        if (!m_server.waitForStarted(10000))
            return false;
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(20000))
                return false;
        }
        m_display = u":"_s + QString::fromLatin1(m_server.readLine().trimmed());
        return Xauth(cookieFile, {m_display, QString::fromLatin1(cookie)});
    }

    const QString &Display() const { return m_display; }

    // The names of the windows on the display, as a client with the cookie in cookieFile sees them.
    QString Windows(const QString &cookieFile) const
    {
        QProcess list;
        QProcessEnvironment environment;
        environment.insert(u"DISPLAY"_s, m_display);
        environment.insert(u"XAUTHORITY"_s, cookieFile);
        list.setProcessEnvironment(environment);
        list.start(u"xwininfo"_s, {u"-root"_s, u"-tree"_s});
        return list.waitForFinished(10000) && list.exitCode() == 0
            ? QString::fromLocal8Bit(list.readAllStandardOutput())
            : QString();
    }

private:
    static bool Xauth(const QString &file, const QStringList &displayAndCookie)
    {
        // A new file, so that xauth has nothing to say about a missing one.
        QFile(file).open(QIODevice::WriteOnly | QIODevice::Append);
        const QStringList arguments{u"-q"_s, u"-f"_s, file, u"add"_s, displayAndCookie[0]};
        return QProcess::execute(u"xauth"_s, arguments + QStringList{u"MIT-MAGIC-COOKIE-1"_s, displayAndCookie[1]})
            == 0;
    }

    QProcess m_server;
    QString m_display;
};

std::map<QString, QString> ReadRecord(const QByteArray &bytes)
{
    std::map<QString, QString> values;
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
        values[line.section(u'=', 0, 0)] = line.section(u'=', 1);
    return values;
}

} // namespace

// The whole way on a display whose cookie lies where a display manager keeps it, in the user's runtime
// folder rather than ~/.Xauthority: pkexec keeps DISPLAY and XAUTHORITY for the pre-updater and clears
// the rest, and the updater starts the program again as the user, in the user's session: on that
// display, with the profile's settings, the runtime folder and the session bus the program had. The
// program started again is a stand-in that records what it runs with and opens a window.
TEST_F(RootUpdate, RestartedProgramOpensItsWindowInTheUsersSession)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs X: runs as updaters.RootUpdate.RestartedProgramOpensItsWindowInTheUsersSession.xvfb";
    ASSERT_NO_FATAL_FAILURE(MakeProfile());
    const QString cookieFile = UserRuntime() + u"/gdm/Xauthority"_s;
    ASSERT_TRUE(QDir().mkpath(UserRuntime() + u"/gdm"_s));
    CCookieDisplay display;
    ASSERT_TRUE(display.Start(Path(u"server.auth"_s), cookieFile)) << "Xvfb or xauth did not start";
    for (const QString &path : {UserRuntime() + u"/gdm"_s, cookieFile})
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), kPlainUser, kPlainUser), 0);
    ASSERT_FALSE(display.Windows(cookieFile).isEmpty()) << "the cookie does not open the display";
    ASSERT_TRUE(display.Windows(Path(u"no-cookie"_s)).isEmpty()) << "the display opens without its cookie";

    for (const auto &[name, built] : {std::pair{u"updater"_s, QUILL_BUILT_FILE(QUILL_TEST_UPDATER_WINDOWS)},
             {u"trevalon"_s, QUILL_BUILT_FILE(QUILL_TEST_TREVALON_WINDOWS)},
             {u"quillestra"_s, QUILL_BUILT_FILE(QUILL_TEST_RESTARTED)}}) {
        QFile::remove(InstallPath(name));
        ASSERT_TRUE(QFile::copy(built, InstallPath(name)));
    }
    const QString bus = u"unix:path="_s + UserRuntime() + u"/bus"_s;
    QProcessEnvironment environment = ProfileEnvironment();
    environment.insert(u"DISPLAY"_s, display.Display());
    environment.insert(u"XAUTHORITY"_s, cookieFile);
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus);
    environment.insert(u"QUILL_TEST_UPDATER_ARGS"_s, u"/Silent /LaunchApp"_s);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    RunAsPlainUser(program);
    program.start(Path(u"program"_s), {LibraryPackage()});
    QProcessEnvironment kept;
    kept.insert(u"DISPLAY"_s, display.Display());
    kept.insert(u"XAUTHORITY"_s, cookieFile);
    QStringList request;
    ASSERT_NO_FATAL_FAILURE(ServePkexec(program, request, kept));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));

    const QString record = Path(u"marker/restarted.txt"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 60000))
        << "the program was not started again on the display; History.log: "
        << ReadBytes(Path(u"profB/Updates/History.log"_s)).constData();
    const std::map<QString, QString> restarted = ReadRecord(ReadBytes(record));
    // The record may come before the program's window is mapped: the display is read until it shows.
    QString windows;
    QTest::qWaitFor(
        [&] {
            windows = display.Windows(cookieFile);
            return windows.contains(u"\"Restarted quillestra\""_s);
        },
        30000);
    ::kill(pid_t(restarted.at(u"pid"_s).toInt()), SIGTERM);
    EXPECT_EQ(restarted.at(u"uid"_s), QString::number(kPlainUser));
    EXPECT_EQ(restarted.at(u"platform"_s), u"xcb"_s);
    EXPECT_EQ(restarted.at(u"DISPLAY"_s), display.Display());
    EXPECT_EQ(restarted.at(u"XAUTHORITY"_s), cookieFile);
    EXPECT_EQ(restarted.at(u"XDG_RUNTIME_DIR"_s), QFileInfo(UserRuntime()).canonicalFilePath());
    EXPECT_EQ(restarted.at(u"XDG_CONFIG_HOME"_s), Path(u"profB/config"_s));
    EXPECT_EQ(restarted.at(u"DBUS_SESSION_BUS_ADDRESS"_s), bus);
    EXPECT_EQ(restarted.at(u"library"_s), Path(u"profB/Library"_s));
    EXPECT_TRUE(windows.contains(u"\"Restarted quillestra\""_s)) << windows.toStdString();
    EXPECT_EQ(ReadBytes(Path(u"profB/Library/checklist.qvd"_s)), "new checklist\n");
}

namespace {

struct SLinkCase
{
    const char *label;
    bool configLinked; // XDG_CONFIG_HOME names the configuration folder through a link; else it is unset
};

void PrintTo(const SLinkCase &linkCase, std::ostream *out)
{
    *out << linkCase.label;
}

class LinkedFolders : public UserUpdate, public testing::WithParamInterface<SLinkCase>
{
};

} // namespace

// The user's own folders reached through the user's own links: the home folder (as where /home is a
// link to /var/home), the library and the Updates folder in it, the cookie file, and the configuration
// folder, named through a link of its own or found in the home folder. The program hands each over
// resolved, so the updaters, which take no path through a link, install the update into that library.
TEST_P(LinkedFolders, UpdateInstallsIntoTheLibraryReachedThroughThem)
{
    const QString configFolder = GetParam().configLinked ? u"real/config"_s : u"real/home/.config"_s;
    for (const QString &folder : {u"real"_s,
             u"real/home"_s,
             u"real/home/Library"_s,
             u"real/home/Updates"_s,
             u"real/config"_s,
             u"real/home/.config"_s,
             configFolder + u"/Tarrowmere"_s}) {
        ASSERT_TRUE(QDir().mkpath(Path(folder)));
        ASSERT_NO_FATAL_FAILURE(GiveToUser(Path(folder)));
    }
    for (const auto &[link, target] : {std::pair{u"home"_s, u"real/home"_s}, {u"cfglink"_s, u"real/config"_s}}) {
        ASSERT_TRUE(QFile::link(Path(target), Path(link)));
        ASSERT_NO_FATAL_FAILURE(GiveToUser(Path(link)));
    }
    // The settings the program reads, which name the library the way the user reaches it.
    const QString settings = Path(configFolder + u"/Tarrowmere/quillestra.conf"_s);
    {
        CQSettingsRegistry registry(settings, Path(u"machine.conf"_s));
        const QString library = Path(u"home/Library"_s);
        ASSERT_TRUE(CSettingsStore(registry).SetValue(100, nullptr, &library));
    }
    WriteBytes(Path(u"real/home/.Xauthority"_s), "cookie");
    for (const QString &file : {settings, Path(u"real/home/.Xauthority"_s)})
        ASSERT_NO_FATAL_FAILURE(GiveToUser(file));

    QProcessEnvironment environment = UserEnvironment();
    environment.insert(u"HOME"_s, Path(u"home"_s));
    environment.insert(u"XAUTHORITY"_s, Path(u"home/.Xauthority"_s));
    environment.insert(u"QUILL_TEST_LIBRARY"_s, Path(u"home/Library"_s));
    if (GetParam().configLinked)
        environment.insert(u"XDG_CONFIG_HOME"_s, Path(u"cfglink"_s));
    else
        environment.remove(u"XDG_CONFIG_HOME"_s);
    ASSERT_NO_FATAL_FAILURE(RunUsersProgram(environment, LibraryPackage()));

    const QString historyLog = Path(u"real/home/Updates/History.log"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ReadHistoryLog(historyLog).empty(); }, 60000))
        << ReadBytes(Path(u"shown.txt"_s)).constData();
    const std::vector<SHistoryEntry> history = ReadHistoryLog(historyLog);
    EXPECT_EQ(history[0].result, 0) << history[0].outcome.toStdString();
    EXPECT_EQ(ReadBytes(Path(u"real/home/Library/checklist.qvd"_s)), "new checklist\n");
    EXPECT_FALSE(QFileInfo::exists(Path(u"Library/checklist.qvd"_s)));
    EXPECT_FALSE(QFileInfo::exists(Path(u"real/home/Updates/Updater.ini"_s)));
}

INSTANTIATE_TEST_SUITE_P(Config,
    LinkedFolders,
    testing::Values(SLinkCase{"LinkedConfigFolder", true}, SLinkCase{"ConfigFolderInLinkedHome", false}),
    [](const auto &info) { return std::string(info.param.label); });
