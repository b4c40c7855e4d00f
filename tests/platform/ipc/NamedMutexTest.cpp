/*
 * Checks how long a named mutex counts as present, inside one process and between processes, and
 * which folder its lock files go to. The fixture points the mutex folder at a temporary directory,
 * and the holder process gets the same directory through its environment, so both sides meet
 * there. The holder's "held" line tells that it has the mutex, and closing its input makes it let
 * go. The folder tests change settings and variables of the whole process, so they withdraw their
 * overrides before they end.
 */
#include "platform/ipc/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString MAIN_MUTEX = u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}Main"_s;

// Each test keeps its lock files in a folder of its own.
class NamedMutexTest : public testing::Test
{
protected:
    // The body runs after m_dir is made, and the destructor's body before m_dir is deleted, so the
    // setting does not outlast its folder.
    NamedMutexTest() { SetMutexFolder(m_dir.path()); }
    ~NamedMutexTest() override { SetMutexFolder(QString()); }

    // Starts the holder process on name and waits until it holds the mutex; its "already existed" answer
    // goes to alreadyExisted.
    void StartHolder(QProcess &holder, const QString &name, bool *alreadyExisted = nullptr)
    {
        // The folder set in this process is unknown to the holder; the variable carries it over
        // and must be in place before the start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, m_dir.path());
        holder.setProcessEnvironment(environment);
        holder.start(QString::fromLocal8Bit(MUTEX_HOLDER_PATH), {name});
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(holder.waitForStarted(10000));
        // The output may arrive in parts, so the wait goes on until a whole line is there. A
        // holder that exits early ends the wait with a failure.
        while (!holder.canReadLine())
            ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the holder never reported";
        const QByteArray line = holder.readLine().trimmed();
        ASSERT_TRUE(line.startsWith("held ")) << line.constData();
        if (alreadyExisted)
            *alreadyExisted = line.endsWith('1');
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(NamedMutexTest, ExistsWhileAnyHandleIsOpen)
{
    EXPECT_FALSE(IsMutexPresent(MAIN_MUTEX));
    auto first = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->AlreadyExisted());
    EXPECT_TRUE(IsMutexPresent(MAIN_MUTEX));
    // The same braces with another ending are another mutex: the whole name counts.
    EXPECT_FALSE(IsMutexPresent(u"Global\\{5E2C7A19-8D4B-4F06-9C3A-71B0D2E4F685}Updater"_s));

    auto second = CreateOpenMutex(true, MAIN_MUTEX);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->AlreadyExisted());

    first.reset();
    EXPECT_TRUE(IsMutexPresent(MAIN_MUTEX)) << "the second handle still holds it";
    second.reset();
    EXPECT_FALSE(IsMutexPresent(MAIN_MUTEX));
    // Once the last handle is closed the name starts afresh; a lock file left in the folder must
    // not make it look existing.
    auto third = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->AlreadyExisted());
}

TEST_F(NamedMutexTest, NamesStayInsideTheFolder)
{
    auto mutex = CreateOpenMutex(false, u"../../escape"_s);
    ASSERT_TRUE(mutex);
    EXPECT_TRUE(IsMutexPresent(u"../../escape"_s));
    const QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        EXPECT_FALSE(entry.contains(u'/') || entry.startsWith(u'.')) << entry.toStdString();
    // Two folders up is where the name would have led, had it been used as a path.
    EXPECT_FALSE(QDir(m_dir.path() + u"/../.."_s).exists(u"escape"_s));
    // An empty name gives no mutex and is not present either.
    EXPECT_FALSE(CreateOpenMutex(false, QString()));
    EXPECT_FALSE(IsMutexPresent(QString()));
}

TEST_F(NamedMutexTest, SeesAMutexHeldByAnotherProcess)
{
    QProcess holder;
    // Starts as the opposite of the expected answer, so an answer that was not filled in fails the
    // test.
    bool holderSawIt = true;
    StartHolder(holder, MAIN_MUTEX, &holderSawIt);
    EXPECT_FALSE(holderSawIt);
    EXPECT_TRUE(IsMutexPresent(MAIN_MUTEX));
    auto mine = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->AlreadyExisted());
    // Closed before the holder ends, or the last check would see this handle instead of the
    // holder's.
    mine.reset();

    // End of input ends the holder's read loop, and it returns 0 after releasing its mutex.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_FALSE(IsMutexPresent(MAIN_MUTEX));
}

TEST_F(NamedMutexTest, AnotherProcessSeesOurMutex)
{
    auto mine = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(mine);
    QProcess holder;
    bool holderSawIt = false;
    StartHolder(holder, MAIN_MUTEX, &holderSawIt);
    EXPECT_TRUE(holderSawIt);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(10000));
}

TEST_F(NamedMutexTest, AHolderThatDiedNoLongerCounts)
{
    QProcess holder;
    StartHolder(holder, MAIN_MUTEX);
    ASSERT_TRUE(IsMutexPresent(MAIN_MUTEX));
    // The process is killed without running its destructors, so the release has to come from the
    // system and not from the holder's own code.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));

    EXPECT_FALSE(IsMutexPresent(MAIN_MUTEX));
    auto mine = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->AlreadyExisted());
}

TEST_F(NamedMutexTest, AStartedProgramDoesNotKeepIt)
{
    auto mine = CreateOpenMutex(false, MAIN_MUTEX);
    ASSERT_TRUE(mine);
    QProcess child;
    // The shell waits for a line and is thus still alive at the check. Had it inherited the lock's
    // descriptor, the mutex would stay present after the reset.
    child.start(u"/bin/sh"_s, {u"-c"_s, u"read line"_s});
    ASSERT_TRUE(child.waitForStarted(10000));
    mine.reset();
    EXPECT_FALSE(IsMutexPresent(MAIN_MUTEX));
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(10000));
}

TEST(NamedMutexFolder, SetterThenEnvironmentThenRuntimeFolder)
{
    SetMutexFolder(u"/tmp/set-by-test"_s);
    EXPECT_EQ(GetMutexFolder(), u"/tmp/set-by-test"_s);
    // An empty string withdraws the folder that was set, and the variable counts next.
    SetMutexFolder(QString());
    qputenv("QUILLESTRA_RUNTIME_DIR", "/tmp/from-environment");
    EXPECT_EQ(GetMutexFolder(), u"/tmp/from-environment"_s);
    qunsetenv("QUILLESTRA_RUNTIME_DIR");
    // The part before this depends on the machine, so just the end is compared.
    EXPECT_TRUE(GetMutexFolder().endsWith(u"/quillestra"_s));
}

// A user's programs and a root process acting for that user must find the same folder, and root must
// never take one that another user could have placed: the per-user folder only when it is a real folder
// of the user's, else the fallback, made for the user when missing, and nothing when that is not theirs.
TEST(NamedMutexFolder, UsersRuntimeFolderIsAlwaysOneOfTheirs)
{
    QTemporaryDir dir;
    // Root needs some other user to act for; a plain user can test only with itself, as giving
    // files away takes root.
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    const QString perUser = dir.filePath(u"user/"_s + QString::number(user));
    const QString fallback = dir.filePath(u"tmp/runtime-"_s + QString::fromLocal8Bit(getpwuid(user)->pw_name));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"user"_s)));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"tmp"_s)));
    // Like the system's temporary folder: everyone may create entries, but the sticky bit keeps
    // others from removing them. The folder above is opened as well, since QTemporaryDir makes it
    // private.
    ASSERT_EQ(chmod(QFile::encodeName(dir.filePath(u"tmp"_s)).constData(), 01777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    SetRuntimeFolderParents(dir.filePath(u"user"_s), dir.filePath(u"tmp"_s));
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");

    // A link in the user's place is not the user's folder: the fallback is made, as the user's.
    ASSERT_TRUE(QFile::link(dir.path(), perUser));
    EXPECT_EQ(UserRuntimeFolder(user), fallback);
    EXPECT_EQ(QFileInfo(fallback).ownerId(), user);
    // Qt's flags use hex digits, not octal: 0x0700 is read, write and enter for the user, with
    // nothing for group and others.
    EXPECT_EQ(QFileInfo(fallback).permissions() & QFileDevice::Permissions(0x0777), QFileDevice::Permissions(0x0700));

    ASSERT_TRUE(QFile::remove(perUser));
    // Now a real folder stands in the user's place, and it is preferred although the fallback
    // exists too. Made by root, it must first be handed to the user.
    ASSERT_TRUE(QDir().mkpath(perUser));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(perUser).constData(), user, user), 0);
    }
    EXPECT_EQ(UserRuntimeFolder(user), perUser);

    if (geteuid() == 0) {
        // Folders of another user in both places: none is taken.
        for (const QString &folder : {perUser, fallback})
            ASSERT_EQ(chown(QFile::encodeName(folder).constData(), 65533, 65533), 0);
        EXPECT_EQ(UserRuntimeFolder(user), QString());
    }
    // These parents lie in dir and must be withdrawn before it is deleted.
    SetRuntimeFolderParents({}, {});
    // Putting back an empty value would leave the variable set, so it is removed instead.
    qputenv("XDG_RUNTIME_DIR", previous);
    if (previous.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
}
