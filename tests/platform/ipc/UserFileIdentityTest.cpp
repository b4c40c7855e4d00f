#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/UserFileIdentity.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr uid_t kUser = 65534; // nobody

// Makes a file at path, true when it could; its owner is then whoever made it.
bool Make(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Remove(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace

// Root acting for a user does in the scope only what the user could do: another's file in a shared
// sticky folder (the temporary folder) is not removed even when it is named, a folder only root may
// enter stays shut, and what is made is the user's. The ids are the calling thread's only, and root's
// again when the scope ends.
TEST(UserFileIdentity, RootActsWithTheUsersOwnRights)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath(u"shared"_s);
    const QString closed = dir.filePath(u"closed"_s);
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
    const QString others = shared + u"/others"_s;
    ASSERT_TRUE(Make(others));
    ASSERT_TRUE(Make(closed + u"/inside"_s));

    if (::geteuid() != 0) {
        // A plain user's operations are their own already: nothing switches.
        const CUserFileIdentity identity(::geteuid() + 1);
        EXPECT_FALSE(identity.Switched());
        EXPECT_TRUE(Make(shared + u"/mine"_s));
        EXPECT_EQ(QFileInfo(shared + u"/mine"_s).ownerId(), ::geteuid());
        return;
    }

    // A thread that runs already keeps root's file identity; one started in the scope would take the
    // user's with it.
    std::promise<void> go;
    std::future<bool> madeByRoot = std::async(std::launch::async, [&] {
        go.get_future().wait();
        return Make(closed + u"/thread"_s);
    });
    {
        const CUserFileIdentity identity(kUser);
        ASSERT_TRUE(identity.Switched());
        EXPECT_FALSE(Remove(others));
        EXPECT_FALSE(Make(closed + u"/made"_s));
        EXPECT_FALSE(QFile(closed + u"/inside"_s).open(QIODevice::ReadOnly));
        ASSERT_TRUE(Make(shared + u"/made"_s));
        EXPECT_EQ(QFileInfo(shared + u"/made"_s).ownerId(), kUser);
        {
            const CUserFileIdentity nested(kUser);
            EXPECT_FALSE(Remove(others));
        }
        EXPECT_FALSE(Make(closed + u"/after-nested"_s)); // still the user's after a nested scope
        go.set_value();
        EXPECT_TRUE(madeByRoot.get());
    }
    EXPECT_TRUE(Make(closed + u"/made"_s));
    EXPECT_EQ(QFileInfo(closed + u"/made"_s).ownerId(), 0u);
    EXPECT_TRUE(Remove(others));
    // Root's own request does not switch.
    const CUserFileIdentity own(0);
    EXPECT_FALSE(own.Switched());
}
