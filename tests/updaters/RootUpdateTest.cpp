#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"
#include "tests/updaters/UpdaterTestSupport.h"
#include "tools/package/PackageBuilder.h"
#include "update/HistoryLog.h"
#include "update/ProductIdentity.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr uid_t kPlainUser = 65534;

void RunAsPlainUser(QProcess &process)
{
    process.setChildProcessModifier([] {
        if (setgroups(0, nullptr) != 0 || setgid(kPlainUser) != 0 || setuid(kPlainUser) != 0)
            _exit(126);
    });
}

// A root-owned installation updated for a plain user: the user's program hands the package over and
// starts the pre-updater through pkexec, whose stand-in passes the command to the test, which runs it
// as root in the environment pkexec gives (PKEXEC_UID names the user). Two values of that environment
// stand for what the test has no other way to give: XDG_CONFIG_HOME for the user's settings in a home
// folder (the plain user has none), and TMPDIR for the temporary folder both sides share, as they
// share /tmp, so that everything stays in the test's folder.
class RootUpdate : public UpdaterProcessTest
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "a root update needs root to stand in for pkexec; a plain user has none";
        // The installed file is older than the package's.
        WriteBytes(InstallPath(u"readme.txt"_s), "old contents\n");
        QFile installed(InstallPath(u"readme.txt"_s));
        ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
        installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        for (const QString &folder : {u"Updates"_s, u"Library"_s, UserRuntime(), u"pkexec"_s, u"bin"_s})
            ASSERT_TRUE(QDir().mkpath(Path(folder)));
        for (const QString &folder : {u"Updates"_s, u"Library"_s, UserRuntime(), u"pkexec"_s})
            ASSERT_EQ(chown(QFile::encodeName(Path(folder)).constData(), kPlainUser, kPlainUser), 0);
        ASSERT_EQ(chmod(QFile::encodeName(Path(UserRuntime())).constData(), 0700), 0);
        ASSERT_EQ(chmod(QFile::encodeName(Path(u"tmp"_s)).constData(), 01777), 0);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_TEST_HANDOVER), Path(u"program"_s)));
        WriteBytes(Path(u"bin/pkexec"_s),
            "#!/bin/sh\n"
            "exchange='" + QFile::encodeName(Path(u"pkexec"_s)) + "'\n"
            "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$exchange/request.part\"\n"
            "mv \"$exchange/request.part\" \"$exchange/request\"\n"
            "while [ ! -e \"$exchange/answer\" ]; do sleep 0.1; done\n"
            "exit \"$(cat \"$exchange/answer\")\"\n");
        ASSERT_TRUE(QFile::setPermissions(Path(u"bin/pkexec"_s), QFileDevice::Permissions(0x7555)));
    }

    static QString UserRuntime() { return u"runtime/user/"_s + QString::number(kPlainUser); }

    // What the user's program runs with in the user's session.
    QProcessEnvironment UserEnvironment() const
    {
        QProcessEnvironment environment;
        environment.insert(u"PATH"_s, Path(u"bin"_s) + u":/usr/bin:/bin"_s);
        environment.insert(u"HOME"_s, m_root.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, Path(UserRuntime()));
        environment.insert(u"TMPDIR"_s, Path(u"tmp"_s));
        environment.insert(u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText()));
        environment.insert(u"QUILL_TEST_PROGRAM_FOLDER"_s, Path(u"install"_s));
        environment.insert(u"QUILL_TEST_LIBRARY"_s, Path(u"Library"_s));
        return environment;
    }
    QProcessEnvironment PkexecEnvironment() const
    {
        QProcessEnvironment environment;
        for (const auto &[key, value] : {std::pair{u"PATH"_s, u"/usr/sbin:/usr/bin:/sbin:/bin"_s},
                 {u"HOME"_s, u"/root"_s},
                 {u"USER"_s, u"root"_s},
                 {u"LOGNAME"_s, u"root"_s},
                 {u"SHELL"_s, u"/bin/sh"_s},
                 {u"PKEXEC_UID"_s, QString::number(kPlainUser)},
                 {u"XDG_CONFIG_HOME"_s, Path(u"config"_s)},
                 {u"TMPDIR"_s, Path(u"tmp"_s)},
                 {u"QUILL_TEST_PUBLIC_KEY"_s, QString::fromLatin1(ReleasePublicKeyText())},
                 {u"QUILL_TEST_RECORD"_s, Path(u"shown.txt"_s)},
                 {u"QUILL_TEST_RUNTIME_PARENT"_s, Path(u"runtime"_s)}})
            environment.insert(key, value);
        return environment;
    }
    // pkexec's part: waits for the stand-in's request and runs it as root; its exit code is the answer.
    void ServePkexec(QProcess &program, QStringList &request)
    {
        const QString requestFile = Path(u"pkexec/request"_s);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(requestFile) || program.state() == QProcess::NotRunning; }, 60000));
        ASSERT_TRUE(QFileInfo::exists(requestFile)) << "the program did not ask pkexec";
        request = QString::fromLocal8Bit(ReadBytes(requestFile)).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(request.size(), 3);
        QProcess elevated;
        elevated.setProcessEnvironment(PkexecEnvironment());
        elevated.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        elevated.start(request[2], request.mid(3));
        ASSERT_TRUE(elevated.waitForFinished(60000));
        WriteBytes(Path(u"pkexec/answer"_s), QByteArray::number(elevated.exitCode()));
    }
};

} // namespace

// The whole way as root: the package goes from the user's program through pkexec to the updater, which
// waits for the program to end, installs into the root-owned installation and records the run in the
// user's History.log; the hand-over is used up.
TEST_F(RootUpdate, RootOwnedInstallationIsUpdatedFromTheProgramThroughPkexec)
{
    const QString content = Path(u"content"_s);
    ASSERT_TRUE(QDir().mkpath(content));
    WriteBytes(content + u"/readme.txt"_s, "new contents\n");
    SPackageContents contents;
    contents.sourceFolder = content;
    contents.version = u"9.1.2"_s;
    const QString package = Path(u"given/update.dat"_s);
    QString reason;
    ASSERT_TRUE(BuildPackage(contents, package, TestKeyPair().secretKey, &reason)) << reason.toStdString();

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return tmp.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }, 10000))
        << tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
    SetMutexFolder(Path(UserRuntime()) + u"/quillestra"_s);
    EXPECT_FALSE(IsMutexPresent(CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(UpdateMutexKind::Updater)));
    SetMutexFolder({});
}
