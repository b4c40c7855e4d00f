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
#include "update/ProductIdentity.h"
#include "update/UpdaterIni.h"
#include "updaters/UpdaterRun.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr uid_t kPlainUser = 65534;

QString MutexName(UpdateMutexKind kind)
{
    return CUpdateMutexNames(UPDATE_PRODUCT_CODE).GetName(kind);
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
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILL_MUTEX_HOLDER), Path(u"holder"_s)));
    }
    ~UpdaterUnderPkexec() override { SetMutexFolder({}); }

    // The user who asks for the update: the test's own, or a plain user's when the test runs as root.
    static uid_t User() { return geteuid() == 0 ? kPlainUser : geteuid(); }
    QString UserRuntime() const { return Path(u"runtime/user/"_s + QString::number(User())); }

    QProcessEnvironment PkexecEnvironment() const
    {
        QProcessEnvironment environment;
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
        if (geteuid() == 0) {
            holder.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kPlainUser) != 0 || setuid(kPlainUser) != 0)
                    _exit(126);
            });
        }
        holder.start(Path(u"holder"_s), {MutexName(kind)});
        ASSERT_TRUE(holder.waitForStarted(10000));
        while (!holder.canReadLine())
            ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the holder never reported";
        const QByteArray line = holder.readLine().trimmed();
        ASSERT_TRUE(line.startsWith("held ")) << line.constData();
        *alreadyExisted = line.endsWith('1');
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
